#pragma once
// The level list (build index BuildIndex::LevelList), opened from the garage's choice of
// drive with the chosen car: one button per level, usable up to the count of unlocked levels
// (LevelsManagers, the "levels" preference), each loading its level's scene.
//
// Where scripts find things:
//   Canvas/LevelList/Level 1 .. Level 8   the levels
//   Canvas/LevelList/Back                 back to the garage
//   Levels                                the list's LevelsManagers
#include "platform/core/Scene.h"

namespace content {

void BuildLevelListScene(engine::Scene& scene);

}  // namespace content
