#include "levels/PlayerControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"

namespace {

using engine::Ref;
using engine::Vector3;

// A body with the controller and its head over flat ground (its top at y = 0), with no
// gravity so that nothing but the controller moves it.
struct PlayerControlTest : ::testing::Test {
    engine::TestWorld world;
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    Ref<engine::Rigidbody> body;
    Ref<PlayerControl> control;

    PlayerControlTest() {
        engine::Input::SetSource(input);
        auto ground = world.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = Vector3{1000, 1, 1000};
    }

    void Build(float height) {
        auto player = world.Create("Player");
        player->layer = 8;
        player->transform().SetPosition({0, height, 0});
        player->AddComponent<engine::BoxCollider>();
        body = player->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        control = player->AddComponent<PlayerControl>();
        control->head = Ref<engine::Transform>(world.Create("Head", player)->transform());
        world.Frame();
    }
};

TEST_F(PlayerControlTest, JumpsOnlyFromTheGround) {
    struct Case {
        const char* name;
        float height;  // of the body's centre; its box reaches 0.5 below it
        Vector3 after;
    };
    const Case cases[] = {
        {"standing on the ground", 0.5f, {0, 10, 0}},
        {"the ground just within reach", 1.15f, {0, 10, 0}},
        {"the ground out of reach", 1.3f, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.height);
        body->SetVelocity({1, -1, 1});
        input->TapKey(engine::KeyCode::Space);
        world.Frame();
        EXPECT_EQ(body->velocity(), c.after);
        engine::Destroy(Ref<engine::SceneObject>(control->sceneObject()));
        world.Frame();
    }
}

TEST_F(PlayerControlTest, ThePushStopsAtTheSpeedOnEachHorizontalAxisAndNeverDownwards) {
    struct Case {
        const char* name;
        float h, v, yaw;
        Vector3 top;  // the velocity the push settles at
    };
    const Case cases[] = {
        {"right", 1, 0, 0, {1.5f, -30, 0}},
        {"left", -1, 0, 0, {-1.5f, -30, 0}},
        {"forward", 0, 1, 0, {0, -30, 1.5f}},
        {"forward, the head turned right", 0, 1, 90, {1.5f, -30, 0}},
        {"diagonally: each axis capped alone", 1, 1, 0, {1.5f, -30, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(50);
        control->head->SetLocalEulerAngles({0, c.yaw, 0});
        body->SetVelocity({0, -30, 0});
        input->SetAxis("Horizontal", c.h);
        input->SetAxis("Vertical", c.v);
        for (int step = 0; step < 60; ++step) {
            world.Frame(0.02);
            const Vector3 v = body->velocity();
            EXPECT_LE(std::abs(v.x), 1.5f + 1e-5f);
            EXPECT_LE(std::abs(v.z), 1.5f + 1e-5f);
        }
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.top.x, 1e-4);
        EXPECT_NEAR(v.y, c.top.y, 1e-4);
        EXPECT_NEAR(v.z, c.top.z, 1e-4);
        input->SetAxis("Horizontal", 0);
        input->SetAxis("Vertical", 0);
        engine::Destroy(Ref<engine::SceneObject>(control->sceneObject()));
        world.Frame();
    }
}

TEST_F(PlayerControlTest, TheMouseTurnsTheHeadWithinItsPitchLimits) {
    Build(50);
    input->SetAxis("Mouse Y", 3);  // 15 degrees a frame
    input->SetAxis("Mouse X", 1);  // 5 degrees a frame
    world.Frame();
    EXPECT_NEAR(control->head->localEulerAngles().x, 345, 1e-3);
    world.Frames(4);
    const Vector3 e = control->head->localEulerAngles();
    EXPECT_NEAR(e.x, 320, 1e-3);  // held at 40 up
    EXPECT_NEAR(e.y, 25, 1e-3);
    EXPECT_TRUE(body->freezeRotation);
}

}  // namespace
