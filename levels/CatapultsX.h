#pragma once
// The catapults of an Xtreme level, on the level's root object. The Xtreme level host binds
// its start button to StartMotor and publishes the button as StaticVar::butStart, which a
// press hides; the selected catapult is the one whose zone (OnOffButStartCat) the player
// entered last, in any scene.
#include <vector>

#include "levels/CatapultLauncher.h"

class CatapultsX : public CatapultLauncher {
public:
    std::vector<engine::Ref<engine::HingeJoint>> hj;        // one arm per catapult
    std::vector<engine::Ref<engine::SceneObject>> Trigger;  // each catapult's trigger object

protected:
    std::optional<Catapult> Selected() const override;
    engine::Ref<engine::SceneObject> StartButton() const override;
};
