#pragma once
// A robot's laser: it keeps facing the player's car and every fireRate seconds fires a ray
// of gunRange with spread, drawing the beam for laserDuration to what it hit (or gunRange
// ahead) and damaging the car when the hit lies under a root tagged "Player". Lasers start
// out of step with one another.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/math/Vector.h"

class WeaponEnemyLaser : public engine::Behaviour {
public:
    bool AddBulletSpread = true;
    engine::Vector3 BulletSpreadVariance{0.1f, 0.1f, 0.1f};
    float damage = 1;
    float gunRange = 50;
    float fireRate = 0.2f;
    float laserDuration = 0.05f;
    engine::Ref<engine::LineRenderer> laserLine;  // on the same object, found when created
    float fireTimer = 0;
    uint32_t Mask = 0;

    void OnCreate() override;
    void Update() override;

private:
    engine::Routine ShotEffect();
};
