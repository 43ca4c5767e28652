#include "content/Scenes.h"

#include <array>
#include <string>

#include "content/BuildIndex.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/LevelHostScene.h"

namespace content {

namespace {

constexpr std::array kScenes = {
    SceneEntry{BuildIndex::Garage, "Garage", BuildGarageScene},
    SceneEntry{BuildIndex::LevelHost, "Level host", BuildLevelHostScene},
};

// The table numbers the scenes 0, 1, 2 ... in its order, so a build index is a row.
constexpr bool Numbered() {
    for (size_t k = 0; k < kScenes.size(); ++k)
        if (kScenes[k].buildIndex != int(k)) return false;
    return true;
}
static_assert(Numbered(), "the scene table lists the scenes by build index, from 0");

}  // namespace

std::span<const SceneEntry> SceneTable() {
    return kScenes;
}

void RegisterScenes() {
    for (const SceneEntry& scene : kScenes)
        engine::SceneManager::Register(scene.buildIndex, std::string(scene.name), scene.build);
}

}  // namespace content
