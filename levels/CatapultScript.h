#pragma once
// The launch controller of a scene whose catapults each carry their own arm and zone
// (CatTrigger): the selected catapult is the zone the player entered last, or the last zone
// to start before that. One per scene; its start button is the one every zone shows.
#include "levels/CatapultLauncher.h"

class CatapultScript : public CatapultLauncher {
public:
    static engine::Ref<CatapultScript> Instance;  // the scene's controller

    engine::Ref<engine::SceneObject> butStart;  // the start button

    void Start() override;

protected:
    std::optional<Catapult> Selected() const override;
    engine::Ref<engine::SceneObject> StartButton() const override { return butStart; }
};
