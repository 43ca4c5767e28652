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
    if (_index == mainMenuScene) {
        MainMenu();
        return;
    }
    engine::SceneManager::LoadScene(_index);
}

void LoadLevel::PauseGame(int time_scale) {
    engine::Time::timeScale = static_cast<float>(time_scale);
}

void LoadLevel::Restart() {
    engine::SceneManager::LoadScene(ActiveScene());
}

// A level's next scene starts its own time and sound; the garage does not, so a level left
// while paused would leave it stopped and silent with no control to resume.
void LoadLevel::MainMenu() {
    engine::Time::timeScale = 1;
    engine::AudioListener::SetPause(false);
    engine::SceneManager::LoadScene(mainMenuScene);
}

void LoadLevel::NextLevel() {
    engine::SceneManager::LoadScene(ActiveScene() + 1);
}
