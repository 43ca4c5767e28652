#include "levels/FinishBus.h"

#include <gtest/gtest.h>

#include "profile/StaticVar.h"
#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

// A numbered bus-run level's finish (rewards 100, 200 ... 500) and the host's win panel.
struct FinishBusTest : ModeTestWorld {
    Ref<SceneObject> win = Panel("Win", false);
    Ref<FinishBus> finish;

    // The level scene loaded again with level `level` to play.
    void Play(int level) {
        Open(1);
        StaticVar::lvl = level;
        StaticVar::lw = true;  // the last scene's crossing
        win = Panel("Win", false);
        StaticVar::WinPanel = win;
        finish = world.Create("Finish")->AddComponent<FinishBus>();
        finish->RewardedLvl = {100, 200, 300, 400, 500};
        world.Frame();
    }
};

TEST_F(FinishBusTest, TheFirstFinishOfALevelOpensTheNextAndPaysOnce) {
    profile->lvl = 4;
    profile->money = 50;
    Play(4);
    Enter(*finish, CarPart());
    EXPECT_EQ(profile->lvl, 5);
    EXPECT_EQ(profile->money, 550);
    EXPECT_EQ(Saved().lvl, 5);
    EXPECT_EQ(Saved().money, 550);
    world.Advance(1.9);
    EXPECT_FALSE(win->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(win->activeSelf());

    // A second crossing in the same scene does nothing, not even a second panel call.
    win->SetActive(false);
    Enter(*finish, CarPart("Wheel"));
    world.Advance(3);
    EXPECT_EQ(profile->money, 550);
    EXPECT_FALSE(win->activeSelf());

    // An earlier level only saves and shows the panel.
    Play(2);
    profile->money = 7;  // changed since the last save: the finish saves it
    Enter(*finish, CarPart());
    EXPECT_EQ(profile->lvl, 5);
    EXPECT_EQ(profile->money, 7);
    EXPECT_EQ(Saved().money, 7);
    world.Advance(2.1);
    EXPECT_TRUE(win->activeSelf());
}

TEST_F(FinishBusTest, ALevelPastTheRewardTableOpensNothing) {
    profile->lvl = 5;
    profile->Save();
    const auto fileBefore = SavedBytes();
    Play(5);
    Enter(*finish, CarPart());
    EXPECT_EQ(profile->lvl, 5);
    EXPECT_EQ(profile->money, 0);
    EXPECT_FALSE(StaticVar::lw);
    EXPECT_EQ(SavedBytes(), fileBefore);
    EXPECT_EQ(world.log().errors().size(), 1u);
    world.Advance(3);
    EXPECT_FALSE(win->activeSelf());
}

}  // namespace
