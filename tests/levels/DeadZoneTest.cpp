#include "levels/DeadZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Probe.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct DeadZoneTest : LevelTestWorld {
    Ref<DeadZone> zone;
    Ref<SceneObject> win, lose, hud;

    // A fresh level in scene 2 with its dead zone, nothing unlocked yet.
    void Level() {
        SetLevels(std::nullopt);
        Open(2);
        win = Panel("Win", false);
        lose = Panel("Lose", false);
        hud = Panel("HUD", true);
        zone = world.Create("Dead zone")->AddComponent<DeadZone>();
        zone->WinPanel = win;
        zone->LosePanel = lose;
        zone->HUD_Panel = hud;
        zone->firstLevelScene = 1;
    }
    DeadZoneTest() { Level(); }
    // "won", "lost" or "playing", as the panels show it.
    std::string shown() const {
        if (hud->activeSelf()) return win->activeSelf() || lose->activeSelf() ? "both" : "playing";
        if (win->activeSelf() == lose->activeSelf()) return "both";
        return win->activeSelf() ? "won" : "lost";
    }
};

TEST_F(DeadZoneTest, ThePlayerFallingInLosesAndEnoughEnemiesWin) {
    struct Case {
        const char* name;
        int counter;
        bool lastLevel;
        std::vector<std::string> falling;  // tags, in order
        std::string shown;
        bool zoneGone;
        std::optional<int> levels;
    };
    const Case cases[] = {
        {"the player", 2, false, {"Player"}, "lost", true, std::nullopt},
        {"one enemy of two", 2, false, {"Enemy"}, "playing", false, std::nullopt},
        {"two enemies of two", 2, false, {"Enemy", "Enemy"}, "won", true, 3},
        {"the last level's enemies", 1, true, {"Enemy"}, "won", true, std::nullopt},
        {"anything else",
         1,
         false,
         {"Untagged", "Robot", "Finish"},
         "playing",
         false,
         std::nullopt},
        // The zone goes at the end of the frame: what follows in the same frame is too late.
        {"an enemy after the player", 1, false, {"Player", "Enemy"}, "lost", true, std::nullopt},
        {"the player after the last enemy", 1, false, {"Enemy", "Player"}, "won", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level();
        zone->CounterEnemyDeath = c.counter;
        zone->LastLevel = c.lastLevel;
        for (const std::string& tag : c.falling)
            Enter(*zone, Part(tag + " car", tag));
        EXPECT_EQ(shown(), c.shown);
        world.Frame();
        EXPECT_EQ(!zone, c.zoneGone);
        EXPECT_EQ(Levels(), c.levels);
    }
}

TEST_F(DeadZoneTest, ScriptsReadTheEnemiesStillToFall) {
    zone->CounterEnemyDeath = 3;
    Enter(*zone, Part("Enemy car", "Enemy"));
    EXPECT_EQ(engine::ReadProbe(zone->sceneObject(), "DeadZone.CounterEnemyDeath"),
              engine::ProbeValue(2.0));
}

}  // namespace
