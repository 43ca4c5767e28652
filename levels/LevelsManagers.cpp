#include "levels/LevelsManagers.h"

#include <algorithm>

#include "levels/LevelUnlock.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"

void LevelsManagers::loadLevel(int levelIndex) {
    engine::SceneManager::LoadScene(levelIndex);
}

void LevelsManagers::UIUpdate() {
    levelUnLock = engine::Prefs::GetInt(LevelUnlock::kKey, 1);
    for (auto& button : buttons)
        button->interactable = false;
    const int usable = std::clamp(levelUnLock, 0, static_cast<int>(buttons.size()));
    for (int k = 0; k < usable; ++k)
        buttons[k]->interactable = true;
}

void LevelsManagers::UnLockLevel() {
    if (levelUnLock >= LevelCount) return;
    engine::Prefs::SetInt(LevelUnlock::kKey, levelUnLock + 1);
    UIUpdate();
}
