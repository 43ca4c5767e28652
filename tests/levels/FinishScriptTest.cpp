#include "levels/FinishScript.h"

#include <gtest/gtest.h>

#include "platform/graphics/Renderer.h"
#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

// An Xtreme level's finish marker and the level host's win panel, hidden.
struct FinishScriptTest : ModeTestWorld {
    Ref<SceneObject> win = Panel("Win", false);
    Ref<FinishScript> finish;

    FinishScriptTest() {
        StaticVar::PanelWin = win;
        auto marker = world.Create("Finish");
        finish = marker->AddComponent<FinishScript>();
        finish->mesh = marker->AddComponent<engine::MeshRenderer>();
        auto volume = marker->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        finish->cl = volume;
        world.Frame();
    }
};

TEST(FinishScript, TheFirstFinishOfALevelPaysOnceAndMovesTheRunOn) {
    struct Case {
        const char* name;
        int level;         // StaticVar::lvl
        int openedBefore;  // the profile's lvl
        bool paidBefore;   // openLevels[level]
        int reward;        // money added
        int openedAfter;   // the profile's lvl
        int nextLevel;     // StaticVar::lvl
    };
    const Case cases[] = {
        {"level 0, first finish", 0, 0, false, 1000, 1, 1},
        {"level 0 again", 0, 1, true, 0, 1, 1},
        {"level 7, first finish", 7, 7, false, 27571, 8, 8},
        {"the last level stays the level to play", 18, 18, false, 70000, 19, 18},
        {"the opened count stops at 20", 3, 20, false, 6000, 20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld<FinishScriptTest> t;
        t.profile->money = 500;
        t.profile->lvl = c.openedBefore;
        t.profile->openLevels[c.level] = c.paidBefore;
        t.profile->Save();
        const auto fileBefore = t.SavedBytes();
        StaticVar::lvl = c.level;

        t.Enter(*t.finish, t.CarPart());

        EXPECT_EQ(t.profile->money, 500 + c.reward);
        EXPECT_TRUE(t.profile->openLevels[c.level]);
        EXPECT_EQ(t.profile->lvl, c.openedAfter);
        EXPECT_EQ(StaticVar::lvl, c.nextLevel);
        EXPECT_FALSE(t.finish->cl->enabled());
        EXPECT_FALSE(t.finish->mesh->enabled());
        // The reward and its flag reach the file together; a paid level writes nothing.
        const PlayerData_Storage saved = t.Saved();
        EXPECT_EQ(saved.money, 500 + c.reward);
        EXPECT_TRUE(saved.openLevels->at(c.level));
        EXPECT_EQ(saved.lvl, c.openedAfter);
        if (c.paidBefore) {
            EXPECT_EQ(t.SavedBytes(), fileBefore);
        }
    }
}

TEST_F(FinishScriptTest, TheWinPanelShowsThreeSecondsLater) {
    Enter(*finish, CarPart());
    world.Advance(2.9);
    EXPECT_FALSE(win->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(win->activeSelf());
}

TEST_F(FinishScriptTest, OnlyThePlayersCarFinishesAndOnlyOnce) {
    // A collider tagged "Player" on a car whose root is not tagged does not count.
    auto stray = world.Create("Stray");
    auto tagged = world.Create("Tagged part", stray);
    tagged->tag = "Player";
    Enter(*finish, tagged->AddComponent<engine::BoxCollider>());
    Enter(*finish, Part("Bus", "Enemy"));
    EXPECT_TRUE(finish->cl->enabled());
    EXPECT_EQ(StaticVar::lvl, 0);

    // Two parts of the car entering in the same step: one finish, one level on.
    auto car = CarPart("Body");
    auto wheel = world.Create("Wheel", car->transform().root().sceneObject())
                     ->AddComponent<engine::BoxCollider>();
    Enter(*finish, car);
    Enter(*finish, wheel);
    EXPECT_EQ(StaticVar::lvl, 1);
    EXPECT_EQ(profile->money, 1000);
}

TEST_F(FinishScriptTest, ALevelPastTheRewardTableChangesNothing) {
    profile->lvl = 19;
    profile->Save();
    const auto fileBefore = SavedBytes();
    StaticVar::lvl = 19;  // openLevels has 21 entries, the reward table 19

    Enter(*finish, CarPart());

    EXPECT_EQ(profile->money, 0);
    EXPECT_FALSE(profile->openLevels[19]);
    EXPECT_EQ(profile->lvl, 19);
    EXPECT_EQ(StaticVar::lvl, 19);
    EXPECT_TRUE(finish->cl->enabled());
    EXPECT_EQ(SavedBytes(), fileBefore);
    EXPECT_EQ(world.log().errors().size(), 1u);
}

}  // namespace
