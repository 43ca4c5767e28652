#include "levels/RoadTrigger.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Probe.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

// Two lap gates that name each other; the first is open, the second waits.
struct RoadTriggerTest : LevelTestWorld {
    Ref<RoadTrigger> first, second;
    Ref<SceneObject> finish, hud, parking;

    void Level(int laps) {
        SetLevels(std::nullopt);
        Open(2);
        finish = Panel("Finish", false);
        hud = Panel("HUD", true);
        parking = Panel("Parking", true);
        first = world.Create("Gate 1")->AddComponent<RoadTrigger>();
        second = world.Create("Gate 2")->AddComponent<RoadTrigger>();
        for (auto [gate, other] : {std::pair{first, second}, std::pair{second, first}}) {
            gate->otherTrigger = Ref<SceneObject>(other->sceneObject());
            gate->CircleCounter = laps;
            gate->FinishPanel = finish;
            gate->HUD = hud;
            gate->Parking = parking;
            gate->firstLevelScene = 1;
        }
        second->sceneObject().SetActive(false);
    }
    bool open(const Ref<RoadTrigger>& gate) const { return gate->sceneObject().activeSelf(); }
    // The car drives through whichever gate is open.
    void Pass() { Enter(open(first) ? *first : *second, Player()); }
};

TEST_F(RoadTriggerTest, TheGatesTakeTurnsAndTheFirstFinishesOnItsPassAfterTheLaps) {
    for (int laps : {-1, 0, 1, 3}) {
        SCOPED_TRACE(laps);
        Level(laps);
        const int finishingPass = 2 * (laps + 2) - 1;  // of both gates together
        for (int pass = 1; pass < finishingPass; ++pass) {
            SCOPED_TRACE(pass);
            Pass();
            EXPECT_NE(open(first), open(second));
            EXPECT_EQ(open(second), pass % 2 == 1);
            EXPECT_FALSE(finish->activeSelf());
            EXPECT_TRUE(hud->activeSelf());
            EXPECT_TRUE(parking->activeSelf());
            EXPECT_EQ(Levels(), std::nullopt);
        }
        Pass();
        EXPECT_TRUE(finish->activeSelf());
        EXPECT_FALSE(hud->activeSelf());
        EXPECT_FALSE(parking->activeSelf());
        EXPECT_FALSE(open(first));
        EXPECT_FALSE(open(second));
        EXPECT_EQ(Levels(), 3);
        EXPECT_EQ(engine::ReadProbe(first->sceneObject(), "RoadTrigger.CircleCounter"),
                  engine::ProbeValue(-1.0));
    }
}

TEST_F(RoadTriggerTest, TwoPartsOfTheCarThroughAGateTogetherCountOnePass) {
    Level(1);
    Enter(*first, Player());
    Enter(*first, Part("Wheel", "Player"));
    EXPECT_EQ(first->CircleCounter, 0);
    EXPECT_TRUE(open(second));
    EXPECT_EQ(second->CircleCounter, 1);
}

TEST_F(RoadTriggerTest, OnlyThePlayersCarPasses) {
    Level(-1);
    for (const char* tag : {"Untagged", "Enemy"})
        Enter(*first, Part("Other", tag));
    EXPECT_TRUE(open(first));
    EXPECT_FALSE(open(second));
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_EQ(first->CircleCounter, -1);
}

}  // namespace
