#include "levels/FinishScript.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "profile/SaveManager.h"
#include "profile/StaticVar.h"

void FinishScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.transform().root().sceneObject().CompareTag("Player")) return;
    // Several parts of the car can enter in one step: the marker fires once.
    if (!cl->enabled()) return;

    // What a level outside the tables fails on is read before anything changes, so the
    // profile never gets a reward without its flag or a flag without its reward.
    SaveManager& profile = *SaveManager::instance;
    const int level = StaticVar::lvl;
    const bool paid = profile.openLevels.at(level);
    const int reward = paid ? 0 : money.at(level);

    cl->SetEnabled(false);
    mesh->SetEnabled(false);
    if (!paid) {
        profile.money += reward;
        profile.openLevels[level] = true;
        if (profile.lvl < kLastOpenLevel) profile.lvl += 1;
        profile.Save();
    }
    StaticVar::lvl = std::min(level + 1, static_cast<int>(money.size()) - 1);
    Invoke("Finish", 3);
}

void FinishScript::Finish() {
    StaticVar::PanelWin->SetActive(true);
}
