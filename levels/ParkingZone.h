#pragma once
// The parking place: the player's car driving into it wins the level and the cones around
// it go.
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"

class ParkingZone : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> WinPanel;
    engine::Ref<engine::SceneObject> HUD_Panel;
    engine::Ref<engine::SceneObject> Konus;  // the cones of the parking place
    int firstLevelScene = -1;                // build index of the level list's first level

    void OnTriggerEnter(engine::Collider& other) override;
    void UnLockLevel();

private:
    engine::Fresh<bool> won_;  // one parking wins once, however many parts of the car enter
};
