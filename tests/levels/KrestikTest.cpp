#include <gtest/gtest.h>

#include "levels/KrestikAddForce.h"
#include "levels/KrestikTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"

using engine::Vector3;

namespace {

// A cross waiting inactive, tilted so that its own up is not the world's, and its trigger.
struct CrossCourse {
    engine::TestWorld world;
    engine::Ref<engine::SceneObject> cross = world.Create("Cross");
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<KrestikTrigger> trigger;
    engine::Ref<engine::Collider> car;

    CrossCourse() {
        cross->transform().SetPosition({0, 5, 10});
        cross->transform().SetRotation(engine::Euler(30, 0, 0));
        cross->AddComponent<engine::BoxCollider>()->size = {3, 0.3f, 0.3f};
        body = cross->AddComponent<engine::Rigidbody>();
        auto fling = cross->AddComponent<KrestikAddForce>();
        fling->rg = body;
        fling->speed = 12;
        cross->SetActive(false);
        trigger = world.Create("Trigger")->AddComponent<KrestikTrigger>();
        trigger->ForceObject = cross;
        trigger->time = 0.5f;
        car = world.Create("Car")->AddComponent<engine::BoxCollider>();
    }
};

}  // namespace

TEST(Krestik, ACrossEnteredTwiceIsReleasedAfterItsDelayAndFlungOnce) {
    CrossCourse c;
    const Vector3 up = c.cross->transform().up();
    c.world.EnterTrigger(*c.trigger, *c.car);
    c.world.Advance(0.2);
    c.world.EnterTrigger(*c.trigger, *c.car);  // a second release is on its way
    c.world.Advance(0.28);
    EXPECT_FALSE(c.cross->activeSelf());
    c.world.Advance(0.04);  // 0.52 s
    ASSERT_TRUE(c.cross->activeSelf());
    EXPECT_LT(glm::distance(c.body->velocity(), up * 12.0f), 0.4f);

    c.world.Advance(0.26);  // past the second release, at 0.7 s
    EXPECT_TRUE(c.cross->activeSelf());
    // Still in its first flight: gravity has slowed its climb since 0.5 s.
    EXPECT_NEAR(c.body->velocity().y, up.y * 12 - 9.81f * 0.28f, 0.4f);

    // Stopped, put out and back, it is not flung again.
    c.body->SetVelocity(engine::Vec3::zero);
    c.cross->SetActive(false);
    c.world.Frame();
    c.cross->SetActive(true);
    c.world.Frame();
    EXPECT_LT(glm::length(c.body->velocity()), 1);
    EXPECT_TRUE(c.world.log().errors().empty());
}
