#include "levels/LevelUnlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/DeadZone.h"
#include "levels/FinishTrigger.h"
#include "levels/LevelsManagers.h"
#include "levels/ParkingZone.h"
#include "levels/RoadTrigger.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct LevelUnlockTest : LevelTestWorld {
    // Each way a level is won, set up in the active scene with the list's first level at
    // build index `first`, and won.
    struct Win {
        const char* name;
        std::function<void(LevelUnlockTest&, int first)> win;
    };
    static std::vector<Win> Wins() {
        return {
            {"finish line",
             [](LevelUnlockTest& t, int first) {
                 auto f = t.world.Create("Finish")->AddComponent<FinishTrigger>();
                 f->WinPanel = t.Panel("Win", false);
                 f->HUD_Panel = t.Panel("HUD", true);
                 f->firstLevelScene = first;
                 t.Enter(*f, t.Player());
             }},
            {"parking place",
             [](LevelUnlockTest& t, int first) {
                 auto p = t.world.Create("Parking")->AddComponent<ParkingZone>();
                 p->WinPanel = t.Panel("Win", false);
                 p->HUD_Panel = t.Panel("HUD", true);
                 p->Konus = t.Panel("Cones", true);
                 p->firstLevelScene = first;
                 t.Enter(*p, t.Player());
             }},
            {"last lap gate",
             [](LevelUnlockTest& t, int first) {
                 auto g = t.world.Create("Gate")->AddComponent<RoadTrigger>();
                 g->CircleCounter = -1;
                 g->otherTrigger = t.Panel("Other gate", false);
                 g->FinishPanel = t.Panel("Finish", false);
                 g->HUD = t.Panel("HUD", true);
                 g->Parking = t.Panel("Parking", true);
                 g->firstLevelScene = first;
                 t.Enter(*g, t.Player());
             }},
            {"last enemy falling out",
             [](LevelUnlockTest& t, int first) {
                 auto d = t.world.Create("Dead zone")->AddComponent<DeadZone>();
                 d->CounterEnemyDeath = 1;
                 d->WinPanel = t.Panel("Win", false);
                 d->LosePanel = t.Panel("Lose", false);
                 d->HUD_Panel = t.Panel("HUD", true);
                 d->firstLevelScene = first;
                 t.Enter(*d, t.Part("Enemy car", "Enemy"));
             }},
        };
    }
};

TEST_F(LevelUnlockTest, AWinOpensTheNextLevelAndAReplayNeverTakesOneBack) {
    struct Case {
        const char* name;
        std::optional<int> before;
        int scene, first;
        std::optional<int> after;
    };
    const Case cases[] = {
        {"a first win with nothing stored", std::nullopt, 1, 1, 2},
        {"the latest level", 2, 2, 1, 3},
        {"a level already won", 3, 2, 1, 3},
        {"an earlier level after a later one", 5, 2, 1, 5},
        {"the list's first level after the host", std::nullopt, 2, 2, 2},
        {"the second level after the host", 2, 3, 2, 3},
        // Nothing stored counts as nothing won here (the list itself reads it as one open).
        {"a win in a scene before the list", std::nullopt, 1, 2, 1},
        {"a win in a scene before the list, one open", 1, 1, 2, 1},
    };
    for (const Win& w : Wins())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            SetLevels(c.before);
            Open(c.scene);
            w.win(*this, c.first);
            EXPECT_EQ(Levels(), c.after);
        }
}

TEST_F(LevelUnlockTest, WinningEachLevelInTurnOpensExactlyTheListUpToTheNext) {
    constexpr int kFirst = 2;  // the list's first level stands after a level host
    constexpr int kLevels = 5;
    Ref<LevelsManagers> list;
    build = [&](int k) {
        if (k != 0) return;
        list = engine::CreateObject("Levels")->AddComponent<LevelsManagers>();
        for (int level = 0; level < kLevels; ++level) {
            auto button = engine::CreateObject("Level " + std::to_string(level + 1))
                              ->AddComponent<engine::Button>();
            const int scene = kFirst + level;
            button->onClick.AddListener([&list, scene] { list->loadLevel(scene); });
            list->buttons.push_back(button);
        }
    };
    for (int won = 0; won < kLevels; ++won) {
        SCOPED_TRACE(won);
        Open(0);
        world.Frame();
        for (int level = 0; level < kLevels; ++level)
            EXPECT_EQ(list->buttons[level]->interactable, level <= won) << level;
        ASSERT_TRUE(list->buttons[won]->Click());
        world.Frame();
        ASSERT_EQ(scene(), kFirst + won);
        Wins()[0].win(*this, kFirst);
    }
    EXPECT_EQ(Levels(), kLevels + 1);
}

TEST_F(LevelUnlockTest, AWinInASceneThatDoesNotSayWhereTheListStartsUnlocksNothing) {
    for (const Win& w : Wins()) {
        SCOPED_TRACE(w.name);
        Open(3);
        world.log().Clear();
        w.win(*this, -1);
        EXPECT_EQ(Levels(), std::nullopt);
        ASSERT_EQ(world.log().lines().size(), 1u);
        EXPECT_NE(world.log().lines()[0].find("the level list's first scene is not set"),
                  std::string::npos);
    }
}

}  // namespace
