#pragma once
// The level host's set-up of the bus run, when the player came in from its chooser: publishes
// the score and record labels and the win and lose panels, and builds the run. A numbered
// level (StaticVar::mode not 0) places its level template with its lose trigger; the record
// run places the endless road and shows the stored record. Each run's instruction shows for
// 3 s.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Probe.h"
#include "platform/ui/Text.h"

class StartBusGame : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Text> Record;
    engine::Ref<engine::SceneObject> WinPanel;
    engine::Ref<engine::SceneObject> LosePanel;
    engine::Ref<engine::SceneObject> Instruction1;         // the record run's instruction
    engine::Ref<engine::SceneObject> Instruction2;         // a numbered level's instruction
    std::vector<engine::Ref<engine::SceneObject>> levels;  // level templates, by level index
    engine::Ref<engine::SceneObject> recordMode;           // the record run's template
    engine::Ref<engine::SceneObject> triggerLose;          // a numbered level's lose trigger

    // What scripts read: "StartBusGame.mode", ".lvl", ".lw" (StaticVar's).
    static void DescribeProbes(engine::ProbeList<StartBusGame>& probes);

    StartBusGame() { Invokable("OffInstruction", &StartBusGame::OffInstruction); }

    void Start() override;
    // Hides both instructions.
    void OffInstruction();
};
