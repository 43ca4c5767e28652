#pragma once
// The level host of a crash course: publishes the course's win and lose panels for the
// components that end it, and places the chosen course at the world origin. It acts only
// when the player came in from the crash-course list, so a host holding it places no course
// over an Xtreme level or the bus run.
#include <vector>

#include "platform/core/Behaviour.h"

class StartLvlBeam : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> levels;  // course templates, by level
    engine::Ref<engine::SceneObject> win;                  // the win panel
    engine::Ref<engine::SceneObject> lose;                 // the lose panel

    void Start() override;
};
