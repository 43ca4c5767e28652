#pragma once
// A crash course's catapults fired by one start button set in the scene: the selected
// catapult is the one whose zone (StartCat) the player entered last, in any scene.
#include <vector>

#include "levels/CatapultLauncher.h"

class Catapults : public CatapultLauncher {
public:
    std::vector<engine::Ref<engine::HingeJoint>> hj;        // one arm per catapult
    std::vector<engine::Ref<engine::SceneObject>> Trigger;  // each catapult's trigger object
    engine::Ref<engine::SceneObject> butStart;              // the start button

protected:
    std::optional<Catapult> Selected() const override;
    engine::Ref<engine::SceneObject> StartButton() const override { return butStart; }
};
