#include "gunmode/RobotGait.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gunmode/WeaponEnemy.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestWorld.h"

namespace {

using engine::Ref;
using engine::Vector3;

// How far (degrees) a part hanging down is raised forward.
float Pitch(const engine::Transform& part) {
    const Vector3 down = part.localRotation() * Vector3{0, -1, 0};
    return std::atan2(down.z, -down.y) * 180 / 3.14159265f;
}

// A robot of bare pivots facing +z: a body on two legs, an arm and a weapon arm on the
// body, a head; the car 20 m ahead at the weapon arm's height.
struct RobotGaitTest : ::testing::Test {
    engine::TestWorld world;
    Ref<engine::SceneObject> car = world.Create("Car");
    Ref<engine::SceneObject> robot = world.Create("Robot");
    Ref<engine::SceneObject> body = world.Create("Body", robot);
    Ref<engine::SceneObject> legL = world.Create("Leg L", robot),
                             legR = world.Create("Leg R", robot);
    Ref<engine::SceneObject> arm = world.Create("Arm L", body),
                             weapon = world.Create("Arm R", body);
    Ref<engine::SceneObject> head = world.Create("Head", body);
    Ref<engine::Animator> anim = robot->AddComponent<engine::Animator>();
    Ref<RobotGait> gait;

    RobotGaitTest() {
        body->transform().SetLocalPosition({0, 1, 0});
        head->transform().SetLocalPosition({0, 0.8f, 0});
        arm->transform().SetLocalPosition({-0.5f, 0.6f, 0});
        weapon->transform().SetLocalPosition({0.5f, 0.6f, 0});
        legL->transform().SetLocalPosition({-0.2f, 1, 0});
        legR->transform().SetLocalPosition({0.2f, 1, 0});
        car->transform().SetPosition({0.5f, 1.6f, 20});
        WeaponEnemy::target = car->transform();
        anim->DeclareBool("idle");
        anim->DeclareBool("dead");
        gait = robot->AddComponent<RobotGait>();
        gait->anim = anim;
        gait->body = body->transform();
        gait->legLeft = legL->transform();
        gait->legRight = legR->transform();
        gait->armLeft = arm->transform();
        gait->weaponArm = weapon->transform();
        gait->looseParts = {head->transform(), arm->transform(),  weapon->transform(),
                            body->transform(), legL->transform(), legR->transform()};
        gait->deathBlast = engine::CreateTemplate("Blast");
    }
};

TEST_F(RobotGaitTest, ItWalksAimsOrFallsApartAsTheAnimatorSays) {
    struct Case {
        const char* name;
        bool idle, dead;
        RobotGait::Pose pose;
    };
    const Case cases[] = {{"walking", false, false, RobotGait::Pose::Walk},
                          {"standing", true, false, RobotGait::Pose::Aim},
                          {"dead while walking", false, true, RobotGait::Pose::FallApart},
                          {"dead while standing", true, true, RobotGait::Pose::FallApart}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto copy = engine::Instantiate(gait, {0, 0, 0}, engine::kIdentityRotation);
        copy->anim->SetBool("idle", k.idle);
        copy->anim->SetBool("dead", k.dead);
        const Vector3 headAt = copy->looseParts[0]->position();
        world.Advance(1.3);
        EXPECT_EQ(copy->pose(), k.pose);
        const float left = Pitch(*copy->legLeft), right = Pitch(*copy->legRight);
        switch (k.pose) {
            case RobotGait::Pose::Walk: {
                // The legs swing opposite each other; a step later they have moved on.
                EXPECT_GT(std::abs(left), 3);
                EXPECT_NEAR(left, -right, 0.01f);
                world.Advance(0.2);
                EXPECT_GT(std::abs(Pitch(*copy->legLeft) - left), 1);
                break;
            }
            case RobotGait::Pose::Aim:
                // Legs still, the weapon arm level at the car (which is at its height).
                EXPECT_NEAR(left, 0, 0.5f);
                EXPECT_NEAR(right, 0, 0.5f);
                EXPECT_NEAR(Pitch(*copy->weaponArm), 90, 1);
                EXPECT_NEAR(Pitch(*copy->armLeft), 0, 0.5f);
                break;
            case RobotGait::Pose::FallApart:
                // Every part lies on the ground, the head away from where it was.
                for (const auto& part : copy->looseParts)
                    EXPECT_NEAR(part->position().y, copy->restHeight, 1e-4f);
                EXPECT_GT(glm::distance(copy->looseParts[0]->position(), headAt), 1.5f);
                EXPECT_EQ(copy->fallCount(), 1);
                break;
        }
        engine::Destroy(Ref<engine::SceneObject>(copy->sceneObject()));
        world.Frame();
    }
}

TEST_F(RobotGaitTest, TheArmFollowsTheCarDownAndTheRobotFallsApartOnce) {
    car->transform().SetPosition({0.5f, 1.6f - 20, 20});  // 45 degrees below the shoulder
    anim->SetBool("idle", true);
    world.Advance(1.5);
    EXPECT_NEAR(Pitch(weapon->transform()), 45, 1);

    anim->SetBool("dead", true);
    world.Advance(0.1);
    EXPECT_TRUE(engine::SceneObject::Find("Blast(Clone)"));
    world.Advance(2);
    const Vector3 resting = head->transform().position();
    // Standing up again, or dying again, changes nothing: it came apart once.
    anim->SetBool("dead", false);
    world.Frame();
    anim->SetBool("dead", true);
    world.Advance(0.5);
    EXPECT_EQ(gait->fallCount(), 1);
    EXPECT_EQ(gait->pose(), RobotGait::Pose::FallApart);
    EXPECT_EQ(head->transform().position(), resting);
    EXPECT_FALSE(engine::SceneObject::Find("Blast(Clone)"));  // gone after 2 s
}

}  // namespace
