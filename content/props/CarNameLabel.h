#pragma once
// The garage's car name: the label on the same object shows the name of the car on show,
// following the garage as the player steps through the cars.
#include "platform/core/Behaviour.h"

namespace content {

class CarNameLabel : public engine::Behaviour {
public:
    void Update() override;

private:
    int shown_ = -1;  // the car whose name the label holds
};

}  // namespace content
