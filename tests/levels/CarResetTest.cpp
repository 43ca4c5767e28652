// The reset control: a car lying on its roof, its side or its nose stands on its wheels again
// where it lay, heading the way it was going, stopped; R does it as the button does.
#include "levels/CarReset.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct CarResetTest : LevelTestWorld {
    Ref<CarReset> reset;
    Ref<SceneObject> car;  // the root, with the body
    Ref<engine::Rigidbody> body;

    CarResetTest() {
        Open(2);
        reset = world.Create("Drive")->AddComponent<CarReset>();
        car = world.Create("Car");
        car->tag = "Player";
        auto part = Part("Body", "Player");  // the tagged part below the root
        part->transform().SetParent(&car->transform(), false);
        body = car->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        world.Frame();
    }

    void Lay(const engine::Vector3& position, const engine::Quaternion& rotation) {
        car->transform().SetPositionAndRotation(position, rotation);
        body->SetVelocity({3, -2, 1});
        body->SetAngularVelocity({4, 0, 2});
    }
};

struct Pose {
    const char* what;
    engine::Vector3 euler;  // how the car lies
    float heading;          // where it heads once upright
};

const Pose kPoses[] = {
    {"on its roof", {0, 30, 180}, 30},         {"on its side", {0, -120, 90}, 240},
    {"nose down in a ditch", {80, 45, 0}, 45}, {"standing on its tail", {-90, 0, 0}, 0},
    {"upright already", {0, 200, 0}, 200},
};

}  // namespace

TEST_F(CarResetTest, PutsTheCarOnItsWheelsWhereItLiesHeadingAsItWent) {
    for (const Pose& pose : kPoses) {
        Lay({12, 0.4f, -30}, engine::Euler(pose.euler));
        reset->Reset();
        const engine::Transform& t = car->transform();
        const engine::Vector3 up = t.rotation() * engine::Vec3::up;
        EXPECT_NEAR(up.y, 1, 1e-4f) << pose.what;
        EXPECT_NEAR(engine::Angle(t.rotation(), engine::Euler(0, pose.heading, 0)), 0, 0.05f)
            << pose.what;
        EXPECT_NEAR(t.position().x, 12, 1e-4f) << pose.what;
        EXPECT_NEAR(t.position().y, 0.4f + reset->lift, 1e-4f) << pose.what;
        EXPECT_NEAR(t.position().z, -30, 1e-4f) << pose.what;
        EXPECT_EQ(body->velocity(), (engine::Vector3{0, 0, 0})) << pose.what;
        EXPECT_EQ(body->angularVelocity(), (engine::Vector3{0, 0, 0})) << pose.what;
    }
}

TEST_F(CarResetTest, TheRKeyResetsAndNoCarIsNoFault) {
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    Lay({0, 1, 0}, engine::Euler(0, 90, 180));
    world.Frame();
    EXPECT_LT((car->transform().rotation() * engine::Vec3::up).y, 0);
    input->TapKey(engine::KeyCode::R);
    world.Frame();
    EXPECT_NEAR((car->transform().rotation() * engine::Vec3::up).y, 1, 1e-4f);

    engine::Destroy(car);
    world.Frame();
    EXPECT_NO_THROW(reset->Reset());
}
