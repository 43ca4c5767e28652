#include <gtest/gtest.h>

#include "platform/physics/HingeJoint.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// An arm of 4 m along x from a pivot at its object's origin, turning about y.
struct Arm {
    Ref<SceneObject> object;
    Ref<Rigidbody> body;
    Ref<HingeJoint> hinge;

    Arm(TestWorld& world, const Vector3& at) {
        object = world.Create("Arm");
        object->transform().SetPosition(at);
        auto box = object->AddComponent<BoxCollider>();
        box->size = {4, 0.2f, 0.2f};
        box->center = {2, 0, 0};
        body = object->AddComponent<Rigidbody>();
        // Slows it soon once nothing drives it: it turns about its pivot, so its middle
        // moves as well as turns.
        body->drag = 3;
        body->angularDrag = 3;
        hinge = object->AddComponent<HingeJoint>();
        hinge->axis = {0, 1, 0};
        hinge->motor = {90, 2000};
    }
};

}  // namespace

TEST(HingeJoint, AMotorTurnsItsArmWhileOnAndStopsDrivingItWhenOff) {
    TestWorld world;
    Arm arm(world, {0, 5, 0});
    world.Advance(0.5);
    ASSERT_TRUE(arm.hinge->formed());
    EXPECT_NEAR(arm.hinge->angle(), 0, 0.5f);
    EXPECT_NEAR(arm.object->transform().position().y, 5, 0.01f);  // held up against gravity

    arm.hinge->useMotor = true;
    world.Advance(1);
    EXPECT_NEAR(arm.hinge->velocity(), 90, 2);
    const float turned = arm.hinge->angle();
    EXPECT_GT(turned, 80);
    EXPECT_LT(turned, 92);
    // A positive speed turns it the positive way about its axis, around the pivot.
    EXPECT_LT(Angle(arm.object->transform().rotation(), AngleAxis(turned, {0, 1, 0})), 1);
    EXPECT_LT(glm::distance(arm.object->transform().position(), Vector3(0, 5, 0)), 0.02f);

    arm.hinge->useMotor = false;
    world.Advance(1);
    EXPECT_LT(std::abs(arm.hinge->velocity()), 10);
    const float coasted = arm.hinge->angle();
    EXPECT_LT(coasted - turned, 40);  // less than it would have driven

    arm.hinge->useMotor = true;  // and again
    world.Advance(0.5);
    EXPECT_NEAR(arm.hinge->velocity(), 90, 2);
}

TEST(HingeJoint, LimitsStopTheArmEitherWay) {
    TestWorld world;
    Arm arm(world, {0, 5, 0});
    arm.hinge->useLimits = true;
    arm.hinge->limits = {-30, 45};
    arm.hinge->useMotor = true;
    world.Advance(2);
    EXPECT_NEAR(arm.hinge->angle(), 45, 3);
    arm.hinge->motor.targetVelocity = -90;
    world.Advance(2);
    EXPECT_NEAR(arm.hinge->angle(), -30, 3);
    arm.hinge->useLimits = false;
    world.Advance(1);
    EXPECT_LT(arm.hinge->angle(), -100);
}

TEST(HingeJoint, AConnectedBodyCarriesTheArmAlong) {
    TestWorld world;
    auto base = MakeBox(world, "Base", {0, 5, 0});
    base->GetComponent<Rigidbody>()->isKinematic = true;
    Arm arm(world, {0, 5, 0.7f});
    arm.hinge->connectedBody = base->GetComponent<Rigidbody>();
    arm.body->useGravity = false;
    world.Advance(0.2);
    ASSERT_TRUE(arm.hinge->formed());
    for (int i = 0; i < 50; ++i) {
        base->transform().Translate({0.04f, 0, 0});
        world.Frame(0.02);
    }
    EXPECT_NEAR(glm::distance(arm.object->transform().position(), Vector3(2, 5, 0.7f)), 0, 0.05f);

    // Without its connected body the joint lets go.
    base->SetActive(false);
    world.Frame(0.02);
    EXPECT_FALSE(arm.hinge->formed());
}

TEST(HingeJoint, ThePivotStaysWhenTheArmsCentreOfMassMoves) {
    TestWorld world;
    Arm arm(world, {0, 5, 0});
    world.Advance(0.5);
    ASSERT_TRUE(arm.hinge->formed());
    arm.body->SetCenterOfMass({3.5f, 0, 0});  // a weight near the arm's end
    arm.hinge->useMotor = true;
    world.Advance(1);
    EXPECT_GT(arm.hinge->angle(), 60);
    EXPECT_LT(glm::distance(arm.object->transform().position(), Vector3(0, 5, 0)), 0.02f);
}
