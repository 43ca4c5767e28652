#include "levels/LevelUnlock.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"

void LevelUnlock::Apply(int firstLevelScene, std::string_view who) {
    if (firstLevelScene < 0) {
        engine::LogError(std::string(who) + ": the level list's first scene is not set, " +
                         "nothing unlocked");
        return;
    }
    const int won = engine::SceneManager::GetActiveScene().buildIndex - firstLevelScene;
    const int usable = won + 2;  // every entry up to the won one, and the next
    if (usable > engine::Prefs::GetInt(kKey, 0)) engine::Prefs::SetInt(kKey, usable);
}
