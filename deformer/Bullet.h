#pragma once
// A bullet of the desktop test shooter: flies off when shot and goes after its lifetime.
#include "platform/core/Behaviour.h"

class Bullet : public engine::Behaviour {
public:
    float killTime = 3;  // seconds left

    // Sends the bullet along its forward direction at `_force` units a second, whatever
    // its mass.
    void Shoot(float _force);
    void Update() override;
};
