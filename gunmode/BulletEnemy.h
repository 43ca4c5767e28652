#pragma once
// A robot's projectile: it flies at the player's car, turning after it for its first
// OffLookAt seconds, and explodes in the first trigger volume it meets; only the player's
// car (a volume under a root tagged "Player") takes the damage. Hitting a solid body, it
// goes destroyTimeCollision seconds later.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class BulletEnemy : public engine::Behaviour {
public:
    float speed = 20;
    engine::Ref<engine::Rigidbody> rg;
    float OffLookAt = 1;
    float destroyTimeCollision = 0.5f;
    int damage = 5;
    engine::Ref<engine::SceneObject> Explosion;
    float timeFly = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision&) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
