#pragma once
// A rocket of the player's: it flies level along its heading and explodes in the first
// trigger volume it meets, taking health from a living robot there.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class BulletPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rg;
    engine::Ref<engine::SceneObject> Explosion;  // the blast's template
    float speed = 40;
    int damage = 50;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
