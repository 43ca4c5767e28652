#include "levels/NextScene.h"

#include <gtest/gtest.h>

#include "levels/ScoreUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

constexpr int kGarage = 0;

// A bus-run panel's buttons in the level host, shown: the game stopped and silent.
struct NextSceneTest : ModeTestWorld {
    Ref<NextScene> buttons;

    void OnPanel() {
        Open(1);
        buttons = world.Create("Panel")->AddComponent<NextScene>();
        buttons->lenLvl = 5;
        engine::Time::timeScale = 0;
        engine::AudioListener::SetVolume(0);
    }
};

TEST_F(NextSceneTest, LeavingForTheGarageRunsItWithItsSoundOtherScenesStayAsThePanelLeftThem) {
    struct Case {
        int scene;
        bool held;
    };
    for (const Case c : {Case{1, true}, Case{4, true}, Case{kGarage, false}}) {
        SCOPED_TRACE(c.scene);
        OnPanel();
        buttons->nextScene(c.scene);
        world.Frame();
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(engine::Time::timeScale, c.held ? 0 : 1);
        EXPECT_EQ(engine::AudioListener::volume(), c.held ? 0 : 1);
    }
}

TEST_F(NextSceneTest, TheNextLevelStopsAtTheLast) {
    struct Case {
        int level, next;
    };
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{4, 4}}) {
        SCOPED_TRACE(c.level);
        OnPanel();
        StaticVar::lvl = c.level;
        buttons->nextLvl(1);
        world.Frame();
        EXPECT_EQ(StaticVar::lvl, c.next);
        EXPECT_EQ(scene(), 1);
    }
}

TEST(NextScene, TheRecordRunsCurrentScoreBeatingTheRecordIsSaved) {
    struct Case {
        const char* name;
        int mode, record, score, after;
    };
    const Case cases[] = {
        {"a better score", 0, 100, 150, 150},
        {"a lower score", 0, 200, 150, 200},
        {"an equal score", 0, 150, 150, 150},
        {"a numbered level", 1, 100, 150, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld<ModeTestWorld> t;
        t.profile->record = c.record;
        t.profile->Save();
        const auto before = t.SavedBytes();
        StaticVar::mode = c.mode;
        ScoreUI::s = c.score;
        NextScene::checkRecord();
        EXPECT_EQ(t.profile->record, c.after);
        EXPECT_EQ(t.Saved().record, c.after);
        if (c.after == c.record) {
            EXPECT_EQ(t.SavedBytes(), before);
        }
    }
}

}  // namespace
