#pragma once
// The level's game, on the pieces the builder placed: the finish line, the parking place and
// its cones, the lap gates, the fall zones, the losing obstacles, the respawn zones, the enemy
// cars and their random spawn, the debris that clears, and the countdown of a level with a
// time limit; the win, lose and pause panels they end the level with (LevelPanels); and on
// the HUD the reset control (Reset, or R).
//
// Where scripts find things, besides the pieces by their names:
//   Canvas/Drive/Pause Reset Time   the pause button, the reset control, the countdown
//   Canvas/Win Lose Pause           the panels (Win/Next, Restart, Garage; Pause/Resume)
//   Lap Gates/<gate>                the lap gates, in one object the losing obstacles close
//   <park trigger> Cones            the cones of a parking place
//   Enemy Cars/<car>                the enemy cars that may come; standing ones at the root
#include "content/levels/LevelDescription.h"
#include "platform/core/SceneObject.h"

namespace content {

void PlayPieces(const LevelDescription& level, const engine::Ref<engine::SceneObject>& hud);

}  // namespace content
