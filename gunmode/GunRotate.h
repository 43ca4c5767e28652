#pragma once
// Tilts the gun with the mouse wheel, a step per notch, between its limits; the limits are
// read in 0..360 degrees, so a lower limit above 180 (340) lies below the level line.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

class GunRotate : public engine::Behaviour {
public:
    float step = 5;      // degrees per notch
    float maxRot = 30;   // upper limit
    float minRot = 340;  // lower limit
    engine::Vector3 rot{0, 0, 0};

    void Start() override { rot = {0, 0, 0}; }
    void Update() override;
};
