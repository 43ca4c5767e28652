#pragma once
// A level of the level list (build indices BuildIndex::FirstLevel ..
// BuildIndex::LastLevel): the level file of its place in the list (content/levels/
// ListedLevels.h) built as a driving scene, with the chosen car, the level's pieces and the
// win, lose and pause panels (content/levels/LevelPieces.h lists where scripts find them).
// A missing or damaged file builds nothing and goes back to the garage, logged.
#include "platform/core/Scene.h"

namespace content {

void BuildListedLevelScene(engine::Scene& scene);

}  // namespace content
