#pragma once
// The panels that end a level and its pause, on the level's canvas beside the HUD (the drive
// UI): Win (Next, when a next level follows in the level list; Restart; Garage), Lose
// (Restart, Garage) and Pause (Resume, Restart, Garage), each a modal, hidden; and on the HUD
// the Pause button that stops the game and opens the pause panel. The game stands still while
// an end panel shows (EndPanelPause). Every action is a LoadLevel of the panel's.
#include "content/text/Strings.h"
#include "content/ui/Layout.h"
#include "levels/LoadLevel.h"
#include "platform/core/SceneObject.h"

namespace content {

struct LevelPanels {
    engine::Ref<engine::SceneObject> win, lose, pause;
};

// One such panel, hidden: a modal whose buttons act through its own LoadLevel, whose way
// out (MainMenu) is the scene `exit`; its controls go down the column. Another mode's level
// (the gun level) makes its own panels from it.
struct LevelPanel {
    engine::Ref<engine::SceneObject> modal;
    engine::Ref<LoadLevel> load;
    ui::Column column;
};
LevelPanel MakeLevelPanel(engine::Transform& canvas, const char* name, const Phrase& title,
                          int exit);
// Restart (the same level again, the game running) and Garage (the way out), next down the
// panel.
void AddRestart(LevelPanel& panel);
void AddGarage(LevelPanel& panel);

LevelPanels BuildLevelPanels(const engine::Ref<engine::SceneObject>& hud, bool nextLevel);

}  // namespace content
