#pragma once
// On a cross obstacle that waits inactive until its trigger releases it: on its first
// activation it is flung along its own up direction. Later activations leave it be.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class KrestikAddForce : public engine::Behaviour {
public:
    float speed = 0;                    // launch speed, metres a second
    engine::Ref<engine::Rigidbody> rg;  // the cross's body

    void Start() override;
};
