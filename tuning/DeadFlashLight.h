#pragma once
// On a part of a roof light kit: whatever enters its trigger volume knocks the part off the
// car for good.
#include "platform/core/Behaviour.h"

class DeadFlashLight : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
