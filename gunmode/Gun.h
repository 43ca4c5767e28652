#pragma once
// The car's hit-scan gun: a shot is a ray that hits at once, draws a tracer to the hit and
// takes health from a living robot, adding to the damage counter. Shots come no faster
// than ShootDelay; a shot at nothing does not start the delay.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/math/Vector.h"

class Gun : public engine::Behaviour {
public:
    bool AddBulletSpread = true;
    engine::Vector3 BulletSpreadVariance{0.1f, 0.1f, 0.1f};
    engine::Ref<engine::Transform> BulletSpawnPoint;  // where the ray and the tracer start
    engine::Ref<engine::TrailRenderer> BulletTrail;   // the tracer's template
    float ShootDelay = 0.5f;
    uint32_t Mask = 0;        // the layers the ray hits
    float LastShootTime = 0;  // game time of the last shot that hit something
    std::shared_ptr<engine::AudioClip> soundShot;
    engine::Ref<engine::AudioSource> audioSource;
    int damage = 10;                 // health a hit takes from a robot
    int damagePoint = 10;            // what a hit adds to the damage counter
    float addSecTextDamageInfo = 2;  // seconds the counter stays after a hit

    void Shoot();

private:
    // Moves the tracer from where it starts to the hit over its lifetime, then lets it fade.
    engine::Routine SpawnTrail(engine::Ref<engine::TrailRenderer> trail, engine::Vector3 hit);
};
