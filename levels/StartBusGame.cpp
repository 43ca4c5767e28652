#include "levels/StartBusGame.h"

#include <string>

#include "platform/core/Objects.h"
#include "profile/LevelEntry.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

void StartBusGame::DescribeProbes(engine::ProbeList<StartBusGame>& probes) {
    probes.Field("mode", [](const StartBusGame&) { return StaticVar::mode; });
    probes.Field("lvl", [](const StartBusGame&) { return StaticVar::lvl; });
    probes.Field("lw", [](const StartBusGame&) { return StaticVar::lw; });
}

void StartBusGame::Start() {
    if (LevelEntry::mode != LevelEntry::Mode::BusRun) return;
    StaticVar::ScoreText = Score;
    StaticVar::ScoreRecord = Record;
    StaticVar::WinPanel = WinPanel;
    StaticVar::LosePanel = LosePanel;

    if (StaticVar::mode != 0) {
        Instruction2->SetActive(true);
        triggerLose->SetActive(true);
        engine::Instantiate(levels.at(StaticVar::lvl), engine::Vec3::zero,
                            engine::kIdentityRotation);
    } else {
        Instruction1->SetActive(true);
        engine::Instantiate(recordMode, engine::Vec3::zero, engine::kIdentityRotation);
        Record->text = std::to_string(SaveManager::instance->record);
    }
    Invoke("OffInstruction", 3);
}

void StartBusGame::OffInstruction() {
    Instruction1->SetActive(false);
    Instruction2->SetActive(false);
}
