#pragma once
// Keeps a robot's part turned to the player's car on the ground.
#include "platform/core/Behaviour.h"

class LookAtObj : public engine::Behaviour {
public:
    void Update() override;
};
