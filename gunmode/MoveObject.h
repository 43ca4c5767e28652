#pragma once
// A robot's walk: every physics step it turns to the player's car on the ground and walks
// at `speed` until it is within minDistance, where it stands still (its animator's
// "idle"; its body's step across the ground is stopped).
#include "platform/core/Behaviour.h"
#include "platform/graphics/Animator.h"
#include "platform/physics/Rigidbody.h"

class MoveObject : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rg;
    float speed = 3;
    float minDistance = 10;
    engine::Ref<engine::Animator> anim;

    void FixedUpdate() override;
};
