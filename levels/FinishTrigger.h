#pragma once
// The finish line: the player's car crossing it wins the level.
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"

class FinishTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> WinPanel;
    engine::Ref<engine::SceneObject> HUD_Panel;
    int firstLevelScene = -1;  // build index of the level list's first level

    void OnTriggerEnter(engine::Collider& other) override;
    void UnLockLevel();

private:
    engine::Fresh<bool> won_;  // one crossing wins once, however many parts of the car enter
};
