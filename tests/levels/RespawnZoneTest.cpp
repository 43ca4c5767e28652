#include "levels/RespawnZone.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "tests/levels/LevelTestWorld.h"

using namespace level_test;

namespace {

struct RespawnZoneTest : LevelTestWorld {
    Ref<RespawnZone> zone;
    Ref<engine::Rigidbody> body;
    Ref<engine::Collider> car;

    RespawnZoneTest() {
        Open(2);
        auto point = world.Create("Respawn point");
        point->transform().SetPosition({10, 2, 50});
        zone = world.Create("Respawn zone")->AddComponent<RespawnZone>();
        zone->RespawnPoint = point;
        car = Player();
        car->transform().SetPositionAndRotation({0, 1, -5}, engine::Euler(0, 30, 0));
        body = car->sceneObject().AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        world.Frame();
        body->SetVelocity({0, 0, 12});
    }
};

TEST_F(RespawnZoneTest, TheCarComesBackAtThePointAsItWasGoing) {
    const engine::Quaternion heading = car->transform().rotation();
    Enter(*zone, car);
    EXPECT_EQ(car->transform().position(), (engine::Vector3{10, 2, 50}));
    world.Frame(engine::Time::fixedDeltaTime);
    EXPECT_NEAR(engine::Angle(car->transform().rotation(), heading), 0, 0.01f);
    const engine::Vector3 v = body->velocity();
    EXPECT_NEAR(v.z, 12, 1e-3f);
    // It goes on from the point, not from where it was.
    EXPECT_NEAR(car->transform().position().z, 50 + 12 * engine::Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(car->transform().position().x, 10, 1e-3f);
}

TEST_F(RespawnZoneTest, ACarWhoseBodyPartEntersComesBackWhole) {
    // The collider on the car's body, below the root that carries the rigid body.
    auto root = world.Create("Car root");
    root->transform().SetPosition({0, 1, -5});
    auto wheel = world.Create("Wheel", root);
    wheel->transform().SetLocalPosition({1, -0.5f, 1.5f});
    auto bodyPart = Part("Body", "Player");
    bodyPart->transform().SetParent(&root->transform(), false);
    bodyPart->transform().SetLocalPosition({0, 0.5f, 0});
    root->AddComponent<engine::Rigidbody>()->useGravity = false;
    world.Frame();
    Enter(*zone, bodyPart);
    EXPECT_EQ(bodyPart->transform().position(), (engine::Vector3{10, 2, 50}));
    EXPECT_EQ(root->transform().position(), (engine::Vector3{10, 1.5f, 50}));
    EXPECT_EQ(bodyPart->transform().localPosition(), (engine::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(wheel->transform().position(), (engine::Vector3{11, 1, 51.5f}));
}

TEST_F(RespawnZoneTest, OtherCarsDriveOn) {
    auto other = Part("Enemy car", "Enemy");
    other->transform().SetPosition({1, 1, 1});
    Enter(*zone, other);
    EXPECT_EQ(other->transform().position(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
