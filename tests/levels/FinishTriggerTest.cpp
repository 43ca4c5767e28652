// The finish line and the parking place: the two zones that win a level when the player's
// car drives in.
#include "levels/FinishTrigger.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "levels/LoadLevel.h"
#include "levels/ParkingZone.h"
#include "platform/core/ScenePath.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct FinishTriggerTest : LevelTestWorld {
    Ref<SceneObject> win, hud, cones;
    Ref<engine::Behaviour> zone;

    // A fresh level in scene 2 with the zone, nothing unlocked yet.
    void Level(bool parking) {
        SetLevels(std::nullopt);
        Open(2);
        Fill(parking);
    }
    // Nothing won: the HUD up, the cones standing, nothing unlocked.
    void ExpectPlaying() const {
        EXPECT_FALSE(win->activeSelf());
        EXPECT_TRUE(hud->activeSelf());
        EXPECT_TRUE(cones->activeSelf());
        EXPECT_EQ(Levels(), std::nullopt);
    }
    // The panels and the zone, in the scene being built or the active one.
    void Fill(bool parking) {
        win = Panel("Win", false);
        hud = Panel("HUD", true);
        cones = Panel("Cones", true);
        auto object = world.Create("Zone");
        if (parking) {
            auto p = object->AddComponent<ParkingZone>();
            p->WinPanel = win, p->HUD_Panel = hud, p->Konus = cones, p->firstLevelScene = 1;
            zone = p;
        } else {
            auto f = object->AddComponent<FinishTrigger>();
            f->WinPanel = win, f->HUD_Panel = hud, f->firstLevelScene = 1;
            zone = f;
        }
    }
};

TEST_F(FinishTriggerTest, DrivingInWinsAndTheZoneGoesASecondLater) {
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking place" : "finish line");
        Level(parking);
        Enter(*zone, Player());
        EXPECT_TRUE(win->activeSelf());
        EXPECT_FALSE(hud->activeSelf());
        EXPECT_EQ(cones->activeSelf(), !parking);
        EXPECT_EQ(Levels(), 3);
        world.Advance(0.98);
        EXPECT_TRUE(zone);
        world.Advance(0.04);
        EXPECT_FALSE(zone);
    }
}

TEST_F(FinishTriggerTest, OnlyThePlayersCarCounts) {
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking place" : "finish line");
        Level(parking);
        for (const char* tag : {"Untagged", "Enemy", "Robot"})
            Enter(*zone, Part("Other", tag));
        ExpectPlaying();
        world.Advance(2);
        EXPECT_TRUE(zone);
    }
}

TEST_F(FinishTriggerTest, ACrossingThatReportsTwiceWinsOnce) {
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking place" : "finish line");
        Level(parking);
        Enter(*zone, Player());
        // The player moves on from the win panel, and what was unlocked is spent elsewhere;
        // then another part of the car, or the car again, comes through the zone.
        win->SetActive(false);
        hud->SetActive(true);
        cones->SetActive(true);
        SetLevels(std::nullopt);
        world.Advance(0.5);
        Enter(*zone, Player());
        Enter(*zone, Part("Wheel", "Player"));
        ExpectPlaying();
        world.Advance(0.52);
        EXPECT_FALSE(zone);
    }
}

TEST_F(FinishTriggerTest, TheZonesDelayedGoingNeverReachesTheSceneLoadedAfterIt) {
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking place" : "finish line");
        build = [&](int k) {
            if (k == 2) Fill(parking);
        };
        Open(2);
        auto actions = world.Create("Panel")->AddComponent<LoadLevel>();
        Enter(*zone, Player());
        world.Advance(0.5);
        actions->Restart();
        world.Frame();
        ASSERT_EQ(scene(), 2);
        const Ref<SceneObject> again = engine::ScenePath::Find("Zone");
        ASSERT_TRUE(again);
        world.Advance(2);
        EXPECT_TRUE(again);
        EXPECT_TRUE(engine::ScenePath::Find("Zone"));
    }
}

}  // namespace
