#include "gunmode/MoveObject.h"

#include <gtest/gtest.h>

#include "tests/gunmode/GunArena.h"

namespace {

// A walker on a body without gravity or friction: only MoveObject moves it.
struct MoveObjectTest : ::testing::Test, GunArena {};

TEST_F(MoveObjectTest, AWalkerStopsAtItsDistanceAndStandsThere) {
    auto robot = world.Create("Robot");
    robot->transform().SetPosition({0, 0, 30});
    auto anim = robot->AddComponent<engine::Animator>();
    anim->DeclareBool("idle");
    auto body = robot->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    auto walk = robot->AddComponent<MoveObject>();
    walk->rg = body;
    walk->anim = anim;
    walk->speed = 4;
    walk->minDistance = 10;
    world.Advance(1);
    EXPECT_FALSE(anim->GetBool("idle"));
    EXPECT_NEAR(robot->transform().position().z, 26, 0.3f);
    world.Advance(6);
    EXPECT_TRUE(anim->GetBool("idle"));
    const float z = robot->transform().position().z;
    EXPECT_LE(z, 10.0f);
    EXPECT_GT(z, 9.5f);
    world.Advance(2);
    EXPECT_NEAR(robot->transform().position().z, z, 1e-3f);  // it does not drift on
}

}  // namespace
