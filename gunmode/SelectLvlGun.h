#pragma once
// The arena chooser of the gun mode: each arena's button plays that arena, which creates
// its own arena template and pays its own reward.
#include "platform/core/Behaviour.h"

class SelectLvlGun : public engine::Behaviour {
public:
    int levelScene = -1;  // the build index of the gun level scene; set in the scene

    // Plays arena k: the gun level scene loads and builds it.
    void selectLvl(int k);
};
