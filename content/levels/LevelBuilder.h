#pragma once
// Turns a level description into the scene being loaded, in this order: the car set-up
// ("Set-up", StartGame, with the level's flags and spawn pose), the sun, the ground, the
// props and the game pieces by their names, the chase camera ("Main Camera"), the drive UI
// (Canvas/Drive) and the car templates the set-up builds the chosen car from. The
// description is taken as checked (LevelFile checks a file's before it gets here).
#include "content/levels/LevelDescription.h"

namespace content {

void BuildLevel(const LevelDescription& level);

}  // namespace content
