#include "levels/Timer.h"

#include <gtest/gtest.h>

#include <string>

#include "levels/LoadLevel.h"
#include "platform/core/Probe.h"
#include "platform/core/Time.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct TimerTest : LevelTestWorld {
    Ref<Timer> timer;
    Ref<engine::Text> label;
    Ref<SceneObject> gameOver, hud;

    void Level(float time) {
        Open(2);
        label = world.Create("Time")->AddComponent<engine::Text>();
        label->text = "-";
        gameOver = Panel("Game over", false);
        hud = Panel("HUD", true);
        timer = world.Create("Timer")->AddComponent<Timer>();
        timer->time = time;
        timer->timerText = label;
        timer->GameOverPanel = gameOver;
        timer->HUDPanel = hud;
    }
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int k = 0; k < n; ++k)
            world.Frame(engine::Time::fixedDeltaTime);
    }
};

TEST_F(TimerTest, TheLabelShowsMinutesAndSecondsLeftAfterEachStep) {
    struct Case {
        float time;
        int steps;
        const char* label;
    };
    const Case cases[] = {
        {65, 1, "01 : 04"},     {65, 49, "01 : 04"}, {65, 51, "01 : 03"},
        {125.5f, 1, "02 : 05"}, {600, 1, "09 : 59"}, {0.5f, 1, "00 : 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " after " + std::to_string(c.steps));
        Level(c.time);
        Steps(c.steps);
        EXPECT_EQ(label->text, c.label);
        EXPECT_FALSE(gameOver->activeSelf());
        EXPECT_TRUE(hud->activeSelf());
    }
}

TEST_F(TimerTest, BeforeTheFirstStepTheTimeIsWholeAndTheLabelUntouched) {
    Level(65);
    engine::Time::fixedDeltaTime = 1;  // a first frame too short for a step
    world.Frame(0.01);
    EXPECT_FLOAT_EQ(timer->TimeLeft, 65);
    EXPECT_EQ(label->text, "-");
    EXPECT_EQ(engine::ReadProbe(timer->sceneObject(), "Timer.TimeLeft"), engine::ProbeValue(65.0));
}

TEST_F(TimerTest, WhenTheTimeIsUpTheLabelReadsZeroAndTheGameIsOver) {
    Level(0.05f);
    Steps(2);
    EXPECT_EQ(label->text, "00 : 00");
    EXPECT_FALSE(gameOver->activeSelf());
    Steps(1);
    EXPECT_EQ(label->text, "00:00");
    EXPECT_EQ(timer->TimeLeft, 0);
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
}

TEST_F(TimerTest, APausedGameStopsTheCountdownAndTheTimeLeftCanBeSet) {
    Level(30);
    Steps(1);
    auto panel = world.Create("Panel")->AddComponent<LoadLevel>();
    panel->PauseGame(0);
    world.Advance(5);
    EXPECT_FLOAT_EQ(timer->TimeLeft, 29.98f);
    panel->PauseGame(1);
    timer->TimeLeft = 90.5f;
    Steps(1);
    EXPECT_EQ(label->text, "01 : 30");
}

}  // namespace
