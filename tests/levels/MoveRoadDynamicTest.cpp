#include "levels/MoveRoadDynamic.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/levels/ModeTestWorld.h"

using namespace level_test;

namespace {

using engine::Vector3;

// The record run's road with two road pieces, random pieces 500 long at the start.
struct MoveRoadDynamicTest : LevelTestWorld {
    Ref<MoveRoadDynamic> road;
    Ref<engine::Collider> car = CarPart();

    MoveRoadDynamicTest() {
        road = world.Create("Road")->AddComponent<MoveRoadDynamic>();
        road->sceneObject().AddComponent<engine::BoxCollider>()->isTrigger = true;
        road->ways = {engine::CreateTemplate("Bend"), engine::CreateTemplate("Hill")};
        road->wayForward = engine::CreateTemplate("Straight");
        road->scale = 5;
        road->scaleForward = 1;
        world.Frame();
    }

    Ref<engine::Collider> CarPart() {
        auto object = world.Create("Car");
        object->tag = "Player";
        return world.Create("Body", object)->AddComponent<engine::BoxCollider>();
    }

    // The car passes the trigger, and the trigger is armed again.
    void Pass() {
        Enter(*road, car);
        world.Advance(1.05);
    }

    int PiecesAlive() const {
        int alive = 0;
        for (auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->name.ends_with("(Clone)")) ++alive;
        return alive;
    }

    float X(const Ref<SceneObject>& piece) const { return piece->transform().position().x; }
};

TEST_F(MoveRoadDynamicTest, StartsWithAStraightAndTwoRandomPiecesAndTheTriggerBetween) {
    EXPECT_EQ(road->way1->name, "Straight(Clone)");
    EXPECT_EQ(X(road->way1), 150);
    EXPECT_NE(road->way2->name, "Straight(Clone)");
    EXPECT_EQ(X(road->way2), 550);
    EXPECT_EQ(road->way2->transform().localScale(), (Vector3{5, 100, 5}));
    EXPECT_EQ(road->transform().position(), (Vector3{800, 0, 0}));
    EXPECT_EQ(X(road->way3), 1050);
    EXPECT_EQ(road->pos, 1300);
    EXPECT_EQ(road->lenWays, 2);
    EXPECT_EQ(PiecesAlive(), 3);
}

TEST_F(MoveRoadDynamicTest, RandomPiecesShortenEverySecondPassDownToScaleBelowTwo) {
    // Each pass adds one piece: its length, a straight piece (300) every second pass.
    const int random[] = {500, 460, 420, 380, 340, 300, 260, 220, 180, 180, 180};
    float depth = 1;  // the straight pieces' depth scale, 0.1 less after each
    for (int pass = 1; pass <= 22; ++pass) {
        SCOPED_TRACE(pass);
        const int before = road->pos;
        Pass();
        EXPECT_EQ(road->transform().position(), (Vector3{float(before), 0, 0}));
        const auto& added = road->way3;
        if (pass % 2 == 0) {
            EXPECT_EQ(added->name, "Straight(Clone)");
            EXPECT_EQ(road->pos - before, 300);
            EXPECT_NEAR(added->transform().localScale().z, depth, 1e-5);
            if (pass <= 16) depth -= 0.1f;  // while scale was still 2 or more
        } else {
            const int length = random[pass / 2];
            EXPECT_NE(added->name, "Straight(Clone)");
            EXPECT_EQ(road->pos - before, length);
            EXPECT_FLOAT_EQ(X(added), before + length * 0.5f);
            EXPECT_FLOAT_EQ(added->transform().localScale().x, length / 100.0f);
            const float yaw = added->transform().eulerAngles().y;
            EXPECT_TRUE(std::abs(yaw) < 1e-3f || std::abs(yaw - 180) < 1e-3f) << yaw;
        }
        EXPECT_EQ(PiecesAlive(), 3);
        std::set<SceneObject*> ways{road->way1.get(), road->way2.get(), road->way3.get()};
        EXPECT_EQ(ways.size(), 3u);
    }
    EXPECT_FLOAT_EQ(road->scale, 1.8f);
}

TEST_F(MoveRoadDynamicTest, APassCountsOncePerSecondAndOnlyForThePlayersCar) {
    auto stranger = world.Create("Bus")->AddComponent<engine::BoxCollider>();
    Enter(*road, stranger);
    EXPECT_EQ(road->i, 0);
    EXPECT_EQ(road->pos, 1300);

    Enter(*road, car);
    Enter(*road, car);  // the same pass, another part
    world.Advance(0.9);
    Enter(*road, car);
    EXPECT_EQ(road->i, 1);
    EXPECT_EQ(road->pos, 1800);
    world.Advance(0.2);
    Enter(*road, car);
    EXPECT_EQ(road->i, 0);
    EXPECT_EQ(road->pos, 2100);
}

TEST(MoveRoadDynamic, RoundsToOneDecimalWithHalvesToEven) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {double(5.0f) - 0.4, 4.6},
        {double(4.6f) - 0.4, 4.2},
        {double(2.2f) - 0.4, 1.8},
        {0.25, 0.2},
        {0.75, 0.8},
        {double(1.0f) - 0.1, 0.9},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MoveRoadDynamic::RoundToTenth(c.in), c.out) << c.in;
}

}  // namespace
