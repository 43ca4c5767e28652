#pragma once
// Turns its object slowly about the world's up axis: the stand a weapon or a car is shown on.
#include "platform/core/Behaviour.h"

namespace content {

class Turntable : public engine::Behaviour {
public:
    float degreesPerSecond = 20;

    void Update() override;
};

}  // namespace content
