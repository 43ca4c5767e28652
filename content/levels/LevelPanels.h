#pragma once
// The panels that end a level and its pause, on the level's canvas beside the HUD (the drive
// UI): Win (Next, when a next level follows in the level list; Restart; Garage), Lose
// (Restart, Garage) and Pause (Resume, Restart, Garage), each a modal, hidden; and on the HUD
// the Pause button that stops the game and opens the pause panel. The game stands still while
// an end panel shows (EndPanelPause). Every action is a LoadLevel of the panel's.
#include "platform/core/SceneObject.h"

namespace content {

struct LevelPanels {
    engine::Ref<engine::SceneObject> win, lose, pause;
};

LevelPanels BuildLevelPanels(const engine::Ref<engine::SceneObject>& hud, bool nextLevel);

}  // namespace content
