#pragma once
// A rocket of the player's: it flies level along its heading and explodes in the first
// trigger volume it meets (another of the player's rockets aside), taking health from a
// living robot there. One that meets nothing
// is gone after lifeTime seconds (0: it flies on until it meets something).
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class BulletPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rg;
    engine::Ref<engine::SceneObject> Explosion;  // the blast's template
    float speed = 40;
    int damage = 50;
    float lifeTime = 0;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
