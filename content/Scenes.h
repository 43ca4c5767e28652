#pragma once
// The built-in game's scenes: one table of {build index, name, builder}, from which scene
// registration, the build index map (BuildIndex.h, checked against it) and the scripts'
// scene names all read.
#include <span>
#include <string_view>

#include "platform/core/Scene.h"

namespace content {

struct SceneEntry {
    int buildIndex;
    std::string_view name;
    void (*build)(engine::Scene&);
};

// Every scene of the game, by build index.
std::span<const SceneEntry> SceneTable();

// Registers every scene of the table with the scene manager under its name.
void RegisterScenes();

}  // namespace content
