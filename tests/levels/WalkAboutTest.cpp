// The walk about the track: a stopped car is left for a walker beside it on its right, seen
// through the walker's head instead of the car's camera; the walker walks where its head
// faces and jumps from the ground only; the key brings the car's camera back and the walker
// goes. A moving car, or none, is not left.
#include "levels/WalkAbout.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Objects.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;
using engine::Vector3;

namespace {

struct WalkAboutTest : LevelTestWorld {
    std::shared_ptr<engine::ScriptedInput> input = std::make_shared<engine::ScriptedInput>();
    Ref<WalkAbout> walk;
    Ref<SceneObject> view;

    WalkAboutTest() {
        engine::Input::SetSource(input);
        Open(2);
        auto ground = world.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = Vector3{1000, 1, 1000};
        view = world.Create("Main Camera");
        view->tag = "MainCamera";
        view->AddComponent<engine::Camera>();
        walk = world.Create("Drive")->AddComponent<WalkAbout>();
    }

    // The player's car standing at (0, 0.5, 0) heading along +x (its right is -z).
    Ref<engine::Rigidbody> Car() {
        auto car = Player();
        car->transform().SetPositionAndRotation({0, 0.5f, 0},
                                                engine::AngleAxis(90, engine::Vec3::up));
        auto body = car->sceneObject().AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        world.Frame();
        return body;
    }

    void Press(engine::KeyCode key) {
        input->TapKey(key);
        world.Frame();
    }
};

TEST_F(WalkAboutTest, AStoppedCarIsLeftForAWalkerWhoWalksJumpsFromTheGroundOnlyAndComesBack) {
    Car();
    Press(engine::KeyCode::F);
    const Ref<SceneObject> walker = walk->walker();
    ASSERT_TRUE(walker);
    EXPECT_NEAR(walker->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(walker->transform().position().z, -3, 1e-3);
    EXPECT_FALSE(view->activeInHierarchy());
    EXPECT_EQ(engine::Camera::main(), nullptr);  // the walker's head is the view now

    // Forward is where the head faces: the car's way, +x.
    input->SetAxis("Vertical", 1);
    world.Advance(1.2);
    input->SetAxis("Vertical", 0);
    EXPECT_GT(walker->transform().position().x, 1);
    EXPECT_NEAR(walker->transform().position().z, -3, 0.05f);

    // Settled on the ground, it jumps; in the air, the key does nothing.
    world.Advance(1.2);
    const auto body = walker->GetComponent<engine::Rigidbody>();
    Press(engine::KeyCode::Space);
    EXPECT_GT(body->velocity().y, 5);
    world.Advance(0.4);
    const float rising = body->velocity().y;
    Press(engine::KeyCode::Space);
    EXPECT_LT(body->velocity().y, rising);

    Press(engine::KeyCode::F);
    EXPECT_FALSE(walk->walker());
    EXPECT_TRUE(view->activeInHierarchy());
    world.Frame();
    EXPECT_FALSE(walker);  // gone from the scene
}

TEST_F(WalkAboutTest, AMovingCarOrNoneIsNotLeft) {
    struct Case {
        const char* name;
        bool car;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"a car rolling on", true, {0, 0, 1.2f}},
        {"a car falling", true, {0, -2, 0}},
        {"no car", false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.car) Car()->SetVelocity(c.velocity);
        walk->Toggle();
        EXPECT_FALSE(walk->walker());
        EXPECT_TRUE(view->activeInHierarchy());
        if (const Ref<SceneObject> car = SceneObject::FindWithTag("Player")) engine::Destroy(car);
        world.Frame();
    }
}

}  // namespace
