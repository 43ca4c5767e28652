#include "levels/LoadLevel.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

constexpr int kGarage = 0;

struct LoadLevelTest : LevelTestWorld {
    Ref<LoadLevel> actions;

    // Scene `level` with its panel actions, the game paused as a pause panel leaves it.
    void PausedIn(int level) {
        Open(level);
        actions = world.Create("Panel")->AddComponent<LoadLevel>();
        actions->mainMenuScene = kGarage;
        actions->PauseGame(0);
        engine::AudioListener::SetPause(true);
        engine::AudioListener::SetVolume(0);
    }
};

TEST_F(LoadLevelTest, PauseSetsTheTimeScaleAndStopsTheLevel) {
    Open(3);
    auto panel = world.Create("Panel")->AddComponent<LoadLevel>();
    panel->PauseGame(0);
    EXPECT_EQ(engine::Time::timeScale, 0);
    const float before = engine::Time::time;
    world.Advance(0.5);
    EXPECT_EQ(engine::Time::time, before);
    panel->PauseGame(1);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(LoadLevelTest, LeavingAPausedLevelKeepsItPausedInLevelsButNotInTheGarage) {
    struct Case {
        const char* name;
        std::function<void(LoadLevel&)> action;
        int scene;
        bool paused;  // time and sound stay held
    };
    const Case cases[] = {
        {"restart", [](LoadLevel& l) { l.Restart(); }, 3, true},
        {"next level", [](LoadLevel& l) { l.NextLevel(); }, 4, true},
        {"another level by number", [](LoadLevel& l) { l.LoadLevelNumber(6); }, 6, true},
        {"main menu", [](LoadLevel& l) { l.MainMenu(); }, kGarage, false},
        {"the garage by number", [](LoadLevel& l) { l.LoadLevelNumber(kGarage); }, kGarage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausedIn(3);
        c.action(*actions);
        world.Frame();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(engine::Time::timeScale, c.paused ? 0 : 1);
        EXPECT_EQ(engine::AudioListener::pause(), c.paused);
        EXPECT_EQ(engine::AudioListener::volume(), c.paused ? 0 : 1);
    }
}

}  // namespace
