#pragma once
// A robot's projectile launcher: a projectile every timePause seconds from pointFire; the
// projectiles, the walkers and the turning robots all aim at `target`, the player's car.
#include "platform/core/Behaviour.h"

class WeaponEnemy : public engine::Behaviour {
public:
    static engine::Ref<engine::Transform> target;  // the player's car
    engine::Ref<engine::SceneObject> bullet;       // the projectile's template
    engine::Ref<engine::Transform> pointFire;
    float timePause = 2;
    float timeLastFire = 0;

    void Start() override { timeLastFire = 0; }
    void Update() override;
};
