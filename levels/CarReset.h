#pragma once
// Puts the player's car back on its wheels where it stands, facing the way it was heading:
// for a car that has rolled over or landed on its side. The R key does it, and so does the
// level's Reset button (Reset). The car stops, and is lifted a little so that its wheels
// come down on the road again.
#include "platform/core/Behaviour.h"

class CarReset : public engine::Behaviour {
public:
    float lift = 0.6f;  // metres above where it stood

    void Update() override;
    // The car tagged "Player" (its root, which carries the body), upright; nothing without one.
    void Reset();
};
