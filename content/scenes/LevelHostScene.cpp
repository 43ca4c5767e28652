#include "content/scenes/LevelHostScene.h"

#include "content/BuildIndex.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelToPlay.h"
#include "platform/core/Log.h"

namespace content {

void BuildLevelHostScene(engine::Scene&) {
    LevelDescription level;
    try {
        level = LevelToPlay::Get();
    } catch (const LevelError& e) {
        // The game's own test ground is missing or damaged: nothing is built, and the
        // player is back in the garage.
        engine::Log(e.what());
        engine::SceneManager::LoadScene(BuildIndex::Garage);
        return;
    }
    BuildLevel(level);
}

}  // namespace content
