#pragma once
// The actions of a level's panels: pause and resume, restart, the main menu, the next
// level, or any scene by build index.
#include "platform/core/Behaviour.h"

class LoadLevel : public engine::Behaviour {
public:
    // The build index of the main menu and garage, set by the scene.
    int mainMenuScene = -1;

    // Loads the scene of build index _index (the main menu as MainMenu does).
    void LoadLevelNumber(int _index);
    // The game's time scale: 0 pauses, 1 resumes.
    void PauseGame(int time_scale);
    // The active scene again, at the time scale it has.
    void Restart();
    // The garage, running and with its sound, whatever the level left paused.
    void MainMenu();
    // The scene after the active one, at the time scale it has.
    void NextLevel();

    // Loads the scene of build index `index`; when it is the garage (`mainMenuScene`), the
    // game runs again and its sound comes back first, whatever a level's panel left paused or
    // muted. Every action that leaves a level goes through this.
    static void Leave(int index, int mainMenuScene);
};
