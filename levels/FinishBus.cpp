#include "levels/FinishBus.h"

#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

void FinishBus::Start() {
    StaticVar::lw = false;
}

void FinishBus::OnTriggerEnter(engine::Collider&) {
    if (StaticVar::lw) return;
    SaveManager& profile = *SaveManager::instance;
    const int level = StaticVar::lvl;
    const bool first = level >= profile.lvl;
    // The reward is read before anything changes: a level past the reward table fails here,
    // and does not open the next level with its reward lost.
    const int reward = first ? RewardedLvl.at(level) : 0;

    StaticVar::lw = true;
    if (first) {
        profile.lvl = level + 1;
        profile.money += reward;
    }
    profile.Save();
    Invoke("OnPanel", 2);
}

void FinishBus::OnPanel() {
    StaticVar::WinPanel->SetActive(true);
}
