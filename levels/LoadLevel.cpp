#include "levels/LoadLevel.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

int ActiveScene() {
    return engine::SceneManager::GetActiveScene().buildIndex;
}

}  // namespace

void LoadLevel::LoadLevelNumber(int _index) {
    Leave(_index, mainMenuScene);
}

void LoadLevel::PauseGame(int time_scale) {
    engine::Time::timeScale = static_cast<float>(time_scale);
}

void LoadLevel::Restart() {
    engine::SceneManager::LoadScene(ActiveScene());
}

void LoadLevel::MainMenu() {
    Leave(mainMenuScene, mainMenuScene);
}

void LoadLevel::NextLevel() {
    engine::SceneManager::LoadScene(ActiveScene() + 1);
}

// A level's next scene starts its own time and sound; the garage does not, so a level left
// while paused or muted would leave it stopped and silent with no control to resume.
void LoadLevel::Leave(int index, int mainMenuScene) {
    if (index == mainMenuScene) {
        engine::Time::timeScale = 1;
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
    }
    engine::SceneManager::LoadScene(index);
}
