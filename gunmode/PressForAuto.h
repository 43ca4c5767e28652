#pragma once
// The press that comes down on a destroyed car: it leaves the car where it is, flies along
// its up direction at `speed` and is gone after 2 s.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class PressForAuto : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rg;
    float speed = 10;

    void Start() override;
};
