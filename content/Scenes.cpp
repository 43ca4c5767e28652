#include "content/Scenes.h"

#include <array>
#include <string>

#include "content/BuildIndex.h"
#include "content/scenes/BusLevelsScene.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/GunGarageScene.h"
#include "content/scenes/GunLevelScene.h"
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
    SceneEntry{BuildIndex::BusLevels, "Bus levels", BuildBusLevelsScene},
    SceneEntry{BuildIndex::GunGarage, "Gun garage", BuildGunGarageScene},
    SceneEntry{BuildIndex::GunLevel, "Gun level", BuildGunLevelScene},
};

// The table lists the scenes by build index, from 0, each index once; an index no row holds
// is a scene the game does not have.
constexpr bool Numbered() {
    if (kScenes[0].buildIndex != 0) return false;
    for (size_t k = 1; k < kScenes.size(); ++k)
        if (kScenes[k].buildIndex <= kScenes[k - 1].buildIndex) return false;
    return true;
}
static_assert(Numbered(), "the scene table lists the scenes by build index, from 0");
// Up to the last listed level every index has its row.
static_assert(kScenes[BuildIndex::LastLevel].buildIndex == BuildIndex::LastLevel,
              "every listed level has its scene");

}  // namespace

std::span<const SceneEntry> SceneTable() {
    return kScenes;
}

void RegisterScenes() {
    for (const SceneEntry& scene : kScenes)
        engine::SceneManager::Register(scene.buildIndex, std::string(scene.name), scene.build);
}

}  // namespace content
