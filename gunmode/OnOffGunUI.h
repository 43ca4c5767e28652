#pragma once
// On each display car of the gun garage: shows the gun and the rocket pods the player has
// fitted to that car, each time the car is shown.
#include <vector>

#include "platform/core/Behaviour.h"

class OnOffGunUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> guns;      // the gun models, by gun index
    std::vector<engine::Ref<engine::SceneObject>> rocketsR;  // right pods, by rocket index
    std::vector<engine::Ref<engine::SceneObject>> rocketsL;  // left pods, by rocket index
    int lenG = 0;                                            // how many of guns to switch off
    int lenR = 0;  // how many of each pod list to switch off
    int i = 0;     // the car index of this display car

    void OnActivate() override;
};
