#include "content/scenes/ListedLevelScene.h"

#include <string>

#include "content/BuildIndex.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelError.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelToPlay.h"
#include "content/levels/ListedLevels.h"
#include "platform/core/Log.h"

namespace content {

void BuildListedLevelScene(engine::Scene& scene) {
    const std::string file(kListedLevels.at(size_t(scene.buildIndex - BuildIndex::FirstLevel)));
    LevelDescription level;
    try {
        level = LevelFile::Read(LevelToPlay::BuiltInFolder() / file, file);
    } catch (const LevelError& e) {
        engine::LogError(e.what());
        engine::SceneManager::LoadScene(BuildIndex::Garage);
        return;
    }
    BuildLevel(level);
}

}  // namespace content
