#include "levels/ObjectCollision.h"

#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct ObjectCollisionTest : LevelTestWorld {
    Ref<ObjectCollision> obstacle;
    Ref<SceneObject> loser, gates, hud;

    ObjectCollisionTest() {
        Open(2);
        loser = Panel("Loser", false);
        gates = Panel("Gates", true);
        hud = Panel("HUD", true);
        obstacle = world.Create("Obstacle")->AddComponent<ObjectCollision>();
        obstacle->LoserPanel = loser;
        obstacle->RoadTrigger = gates;
        obstacle->HUD = hud;
    }
    // A hit by a car body whose object carries the tag.
    void HitBy(const char* tag) {
        engine::Collision hit;
        hit.collider = Part("Car", tag);
        hit.rigidbody = hit.collider->sceneObject().AddComponent<engine::Rigidbody>();
        obstacle->OnCollisionEnter(hit);
    }
};

TEST_F(ObjectCollisionTest, ThePlayersCarHittingItLosesTheLevel) {
    HitBy("Player");
    EXPECT_TRUE(loser->activeSelf());
    EXPECT_FALSE(gates->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
}

TEST_F(ObjectCollisionTest, OtherBodiesHitItHarmlessly) {
    for (const char* tag : {"Untagged", "Enemy", "Finish"})
        HitBy(tag);
    EXPECT_FALSE(loser->activeSelf());
    EXPECT_TRUE(gates->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
