#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Keeps the velocity its body had before each physics step.
class VelocityProbe : public Behaviour {
public:
    Vector3 beforeStep{0, 0, 0};
    void FixedUpdate() override { beforeStep = GetComponent<Rigidbody>()->velocity(); }
};

}  // namespace

TEST(Contacts, AFallingBodyReportsOneEnterWithTheSpeedItHitsWith) {
    TestWorld world;
    auto ground = MakeGround(world);
    auto groundLog = ground->AddComponent<ContactLog>();
    const float height = 2.0f;  // of the box's bottom above the ground
    auto box = MakeBox(world, "Box", {0, height + 0.5f, 0}, 3);
    auto boxLog = box->AddComponent<ContactLog>();
    auto probe = box->AddComponent<VelocityProbe>();

    for (int i = 0; i < 120 && groundLog->collisions.empty(); ++i)
        world.Frame(0.02);
    const Vector3 speedBeforeImpact = probe->beforeStep;  // before the step that met the ground
    world.Advance(2);                                     // resting on the ground adds nothing

    ASSERT_EQ(groundLog->events, std::vector<std::string>{"collision Box"});
    ASSERT_EQ(boxLog->events, std::vector<std::string>{"collision Ground"});
    const Collision& onGround = groundLog->collisions[0];
    const Collision& onBox = boxLog->collisions[0];

    // The box drives into the ground: seen from the ground it points down into it.
    const float expected = std::sqrt(2 * 9.81f * height);
    EXPECT_NEAR(onGround.relativeVelocity.y, -expected, 0.25f);
    EXPECT_NEAR(onGround.relativeVelocity.y, speedBeforeImpact.y - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(onGround.relativeVelocity.x, 0, 1e-4f);
    EXPECT_NEAR(onGround.relativeVelocity.z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(onBox.relativeVelocity.y, -onGround.relativeVelocity.y);

    EXPECT_EQ(&onGround.sceneObject(), box.get());
    EXPECT_EQ(onGround.rigidbody, box->GetComponent<Rigidbody>());
    EXPECT_EQ(&onBox.sceneObject(), ground.get());
    EXPECT_EQ(onBox.rigidbody, nullptr);
    ASSERT_GE(onGround.contactCount(), 1);
    for (const ContactPoint& p : onGround.contacts) {
        EXPECT_EQ(p.thisCollider, ground->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider, box->GetComponent<Collider>());
        EXPECT_NEAR(p.normal.y, -1, 1e-3f);  // out of the box, into the ground
        EXPECT_NEAR(p.point.y, 0, 0.1f);
        EXPECT_LE(std::abs(p.point.x), 0.51f);
    }
    for (const ContactPoint& p : onBox.contacts)
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(Contacts, ABodyPassingThroughATriggerEntersAndLeavesOnce) {
    TestWorld world;
    auto gate = world.Create("Gate");
    auto gateCollider = gate->AddComponent<BoxCollider>();
    gateCollider->isTrigger = true;
    gateCollider->size = {2, 2, 2};
    auto gateLog = gate->AddComponent<ContactLog>();

    auto ball = world.Create("Ball");
    ball->transform().SetPosition({-4, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    auto body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({5, 0, 0});
    auto ballLog = ball->AddComponent<ContactLog>();

    world.Advance(0.5);  // x = -1.5: its front is at the gate's face, not inside
    EXPECT_TRUE(gateLog->events.empty());
    world.Advance(0.5);  // x = 1, inside
    EXPECT_EQ(gateLog->events, std::vector<std::string>{"trigger enter Ball"});
    world.Advance(1);  // x = 6, well past
    EXPECT_EQ(gateLog->events,
              (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballLog->events,
              (std::vector<std::string>{"trigger enter Gate", "trigger exit Gate"}));
    // A trigger does not push.
    EXPECT_NEAR(body->velocity().x, 5, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 6, 0.05f);
}

TEST(Contacts, ATriggerCarriedByABodyReportsWhatItFliesInto) {
    TestWorld world;
    auto wall = world.Create("Wall");
    wall->transform().SetPosition({0, 0, 10});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 1};
    auto wallLog = wall->AddComponent<ContactLog>();

    auto rocket = world.Create("Rocket");
    auto body = rocket->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto nose = world.Create("Nose", rocket);
    nose->transform().SetLocalPosition({0, 0, 0.5f});
    nose->AddComponent<SphereCollider>()->isTrigger = true;
    auto rocketLog = rocket->AddComponent<ContactLog>();
    body->SetVelocity({0, 0, 10});

    world.Advance(0.85);  // the nose is at 9.0: just short of the wall's face at 9.5
    EXPECT_TRUE(wallLog->events.empty());
    EXPECT_TRUE(rocketLog->events.empty());  // never its own body
    world.Advance(0.1);
    EXPECT_EQ(wallLog->events, std::vector<std::string>{"trigger enter Nose"});
    EXPECT_EQ(rocketLog->events, std::vector<std::string>{"trigger enter Wall"});
    world.Advance(1);
    EXPECT_GT(rocket->transform().position().z, 15);  // through it, unhindered
    EXPECT_EQ(rocketLog->events,
              (std::vector<std::string>{"trigger enter Wall", "trigger exit Wall"}));
}

TEST(Contacts, AColliderOnAChildOfTheCarReportsWithTheCarAsItsRoot) {
    TestWorld world;
    auto zone = world.Create("Zone");
    auto zoneCollider = zone->AddComponent<BoxCollider>();
    zoneCollider->isTrigger = true;
    zoneCollider->size = {4, 4, 4};
    auto zoneLog = zone->AddComponent<ContactLog>();

    auto car = world.Create("Car");
    car->tag = "Player";
    car->transform().SetPosition({0, 0, -6});
    auto carBody = car->AddComponent<Rigidbody>();
    carBody->useGravity = false;
    auto carLog = car->AddComponent<ContactLog>();
    auto shell = world.Create("Shell", car);
    shell->transform().SetLocalPosition({0, 0.5f, 1});
    auto shellCollider = shell->AddComponent<BoxCollider>();
    auto shellLog = shell->AddComponent<ContactLog>();
    carBody->SetVelocity({0, 0, 4});

    world.Advance(1.5);
    ASSERT_EQ(zoneLog->triggerOthers.size(), 1u);
    Collider& entered = *zoneLog->triggerOthers[0];
    EXPECT_EQ(&entered, shellCollider.get());
    EXPECT_EQ(entered.sceneObject().tag, "Untagged");
    EXPECT_EQ(entered.transform().root().sceneObject().tag, "Player");
    EXPECT_EQ(entered.attachedRigidbody(), carBody);
    // The collider's own object and its body's object both hear of it.
    EXPECT_EQ(shellLog->events, std::vector<std::string>{"trigger enter Zone"});
    EXPECT_EQ(carLog->events, std::vector<std::string>{"trigger enter Zone"});
}

TEST(Contacts, ADeactivatedColliderStopsCollidingAndCollidesAgainWhenActivated) {
    TestWorld world;
    auto ground = MakeGround(world);
    auto box = MakeBox(world, "Box", {0, 0.6f, 0});
    auto log = box->AddComponent<ContactLog>();
    world.Advance(3);
    ASSERT_EQ(log->events.size(), 1u);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());  // and still falls below

    ground->SetActive(false);
    world.Advance(0.5);
    EXPECT_LT(box->transform().position().y, -0.5f);  // nothing holds it

    // The ground comes back under the falling box (a stand-in two metres down).
    ground->transform().SetPosition({0, -4.5f, 0});
    ground->SetActive(true);
    world.Advance(2);
    EXPECT_NEAR(box->transform().position().y, -3.5f, 0.05f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"collision Ground", "collision Ground"}));

    // A destroyed collider leaves the world as well.
    Destroy(ground);
    world.Advance(0.5);
    EXPECT_LT(box->transform().position().y, -4.0f);
}

TEST(Contacts, ADeactivatedBodyLeavesTheWorldAndComesBackWhereItsTransformIs) {
    TestWorld world;
    MakeGround(world);
    auto box = MakeBox(world, "Box", {0, 5, 0});
    world.Advance(0.5);
    const float y = box->transform().position().y;
    EXPECT_LT(y, 4);

    box->SetActive(false);
    world.Advance(1);
    EXPECT_FLOAT_EQ(box->transform().position().y, y);  // nothing moves it while away
    EXPECT_FALSE(box->GetComponent<Rigidbody>()->inWorld());

    box->transform().SetPosition({3, 2, 0});
    box->SetActive(true);
    world.Advance(2);
    EXPECT_NEAR(box->transform().position().x, 3, 0.01f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(Contacts, ACallbackThatTurnsTheOtherSideOffSpareItTheRestOfTheReports) {
    // The first to hear of a trigger entry turns the trigger off; the entering body's
    // own behaviours are not told about a trigger that is no longer there.
    class TurnOff : public Behaviour {
    public:
        Ref<SceneObject> what;
        void OnTriggerEnter(Collider&) override { what->SetActive(false); }
    };
    TestWorld world;
    auto gate = world.Create("Gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto turnOff = gate->AddComponent<TurnOff>();
    turnOff->what = gate;
    auto ball = MakeBox(world, "Ball", {0, 0.2f, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    auto log = ball->AddComponent<ContactLog>();
    world.Advance(0.1);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(log->events.empty());
    gate->SetActive(true);  // back around the ball: a new entry
    world.Advance(0.1);
    EXPECT_FALSE(gate->activeSelf());
}
