#include "content/Scenes.h"

#include <array>
#include <string>

#include "content/BuildIndex.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/LevelHostScene.h"
#include "content/scenes/LevelListScene.h"
#include "content/scenes/ListedLevelScene.h"
#include "content/scenes/XtremeMenuScene.h"

namespace content {

namespace {

// The level host holds build index 1, so the level list's levels start after the list at
// BuildIndex::FirstLevel: the one offset the unlock rule takes (BuildIndex.h).
constexpr std::array kScenes = {
    SceneEntry{BuildIndex::Garage, "Garage", BuildGarageScene},
    SceneEntry{BuildIndex::LevelHost, "Level host", BuildLevelHostScene},
    SceneEntry{BuildIndex::LevelList, "Level list", BuildLevelListScene},
    SceneEntry{BuildIndex::FirstLevel, "Level 1", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 1, "Level 2", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 2, "Level 3", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 3, "Level 4", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 4, "Level 5", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 5, "Level 6", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 6, "Level 7", BuildListedLevelScene},
    SceneEntry{BuildIndex::FirstLevel + 7, "Level 8", BuildListedLevelScene},
    SceneEntry{BuildIndex::XtremeMenu, "Xtreme", BuildXtremeMenuScene},
};

// The table numbers the scenes 0, 1, 2 ... in its order, so a build index is a row.
constexpr bool Numbered() {
    for (size_t k = 0; k < kScenes.size(); ++k)
        if (kScenes[k].buildIndex != int(k)) return false;
    return true;
}
static_assert(Numbered(), "the scene table lists the scenes by build index, from 0");
static_assert(kScenes.size() > BuildIndex::LastLevel, "every listed level has its scene");

}  // namespace

std::span<const SceneEntry> SceneTable() {
    return kScenes;
}

void RegisterScenes() {
    for (const SceneEntry& scene : kScenes)
        engine::SceneManager::Register(scene.buildIndex, std::string(scene.name), scene.build);
}

}  // namespace content
