#pragma once
// Turns a level description into the scene being loaded, in this order: the car set-up
// ("Set-up", StartGame, with the level's flags and spawn pose), the sun, the ground, the
// props and the game pieces by their names, the chase camera ("Main Camera"), the drive UI
// (Canvas/Drive) and the car templates the set-up builds the chosen car from; then the
// crash-course pieces are given what they do (CoursePieces). The description is taken as
// checked (LevelFile checks a file's before it gets here).
#include <vector>

#include "content/levels/LevelDescription.h"
#include "platform/core/SceneObject.h"

namespace content {

// Builds the level; returns its drive UI (Canvas/Drive).
engine::Ref<engine::SceneObject> BuildLevel(const LevelDescription& level);
// The level without its props and pieces: the frame that a mode's templates (a crash course,
// a stunt track) are placed into. Returns its drive UI.
engine::Ref<engine::SceneObject> BuildFrame(LevelDescription level);
// Only the level's props and pieces, under parent (null: at the scene's root); returns the
// pieces' objects in the level's order, each a plain object where it stands (a zone senses
// its box) until CoursePieces gives it what it does.
std::vector<engine::Ref<engine::SceneObject>> BuildSet(const LevelDescription& level,
                                                       engine::Transform* parent);

}  // namespace content
