#pragma once
// A fall-out volume: the player's car falling in loses the level; enough enemies falling in
// win it.
#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/core/Probe.h"

class DeadZone : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> WinPanel;
    engine::Ref<engine::SceneObject> LosePanel;
    engine::Ref<engine::SceneObject> HUD_Panel;
    int CounterEnemyDeath = 0;  // enemies still to fall in before the level is won
    bool LastLevel = false;     // a win here unlocks nothing
    int firstLevelScene = -1;   // build index of the level list's first level

    static void DescribeProbes(engine::ProbeList<DeadZone>& probes) {
        probes.Field("CounterEnemyDeath", &DeadZone::CounterEnemyDeath);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void UnLockLevel();

private:
    void End();

    engine::Fresh<bool> over_;  // the level has been won or lost here
};
