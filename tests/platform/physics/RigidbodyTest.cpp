#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Pushes its body once, in its first physics step.
class Push : public Behaviour {
public:
    Vector3 amount{0, 0, 0};
    ForceMode mode = ForceMode::Force;
    bool done = false;
    void FixedUpdate() override {
        if (done) return;
        done = true;
        GetComponent<Rigidbody>()->AddForce(amount, mode);
    }
};

}  // namespace

TEST(Rigidbody, EachForceModeChangesTheVelocityAsItShould) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // x velocity after one step of a push of 6 along x
    };
    const float dt = 0.02f;
    const Case cases[] = {
        {ForceMode::VelocityChange, 0.5f, 6},  {ForceMode::VelocityChange, 1, 6},
        {ForceMode::VelocityChange, 40, 6},    {ForceMode::Impulse, 2, 3},
        {ForceMode::Impulse, 40, 0.15f},       {ForceMode::Force, 2, 3 * dt},
        {ForceMode::Acceleration, 40, 6 * dt},
    };
    for (const Case& c : cases) {
        TestWorld world;
        auto box = MakeBox(world, "Box", {0, 10, 0}, c.mass);
        box->GetComponent<Rigidbody>()->useGravity = false;
        auto push = box->AddComponent<Push>();
        push->amount = {6, 0, 0};
        push->mode = c.mode;
        world.Frame(0.02);
        EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().x, c.expected, 1e-4f)
            << "mode " << int(c.mode) << ", mass " << c.mass;
    }
}

TEST(Rigidbody, TheTransformFollowsTheBodyAndAMovedTransformMovesTheBody) {
    TestWorld world;
    auto box = MakeBox(world, "Box", {0, 10, 0});
    auto body = box->GetComponent<Rigidbody>();
    world.Advance(0.5);
    EXPECT_LT(box->transform().position().y, 9);
    EXPECT_LT(body->velocity().y, -4);

    // A script puts it somewhere else: the body goes there and keeps falling from there.
    box->transform().SetPosition({5, 20, 0});
    box->transform().SetRotation(Euler(0, 90, 0));
    world.Frame(0.02);
    EXPECT_NEAR(box->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 20, 0.2f);
    EXPECT_LT(Angle(box->transform().rotation(), Euler(0, 90, 0)), 0.1f);

    // A ray sees the moved transform at once, before any step.
    box->transform().SetPosition({-7, 3, 0});
    auto hit = Physics::Raycast({-7, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

TEST(Rigidbody, GravityCanBeSwitchedOffAndTheWorldsGravityChanged) {
    TestWorld world;
    auto floating = MakeBox(world, "Floating", {0, 10, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    auto falling = MakeBox(world, "Falling", {5, 10, 0});
    world.Advance(1);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);

    Physics::SetGravity({0, 2, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 2, 0));
    falling->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    world.Advance(1);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, 2, 0.01f);
    floating->GetComponent<Rigidbody>()->useGravity = true;
    world.Advance(0.5);
    EXPECT_GT(floating->transform().position().y, 10);
}

TEST(Rigidbody, AFrozenRotationStaysPutWhenTheBodyIsStruckOffCentre) {
    auto spin = [](bool freeze) {
        TestWorld world;
        auto box = MakeBox(world, "Box", {0, 5, 0});
        auto body = box->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = freeze;
        auto ball = world.Create("Ball");
        ball->transform().SetPosition({-3, 5.4f, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.2f;
        auto ballBody = ball->AddComponent<Rigidbody>();
        ballBody->useGravity = false;
        ballBody->mass = 5;
        ballBody->SetVelocity({10, 0, 0});
        world.Advance(1);
        return Angle(box->transform().rotation(), kIdentityRotation);
    };
    EXPECT_GT(spin(false), 5);
    EXPECT_LT(spin(true), 1e-3f);
}

TEST(Rigidbody, AKinematicBodyFollowsOnlyItsTransformAndPushesWhatItMeets) {
    TestWorld world;
    auto paddle = MakeBox(world, "Paddle", {0, 1, 0});
    auto paddleBody = paddle->GetComponent<Rigidbody>();
    paddleBody->isKinematic = true;
    auto ball = MakeBox(world, "Ball", {2, 1, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    auto log = ball->AddComponent<ContactLog>();
    world.Advance(0.5);
    EXPECT_EQ(paddle->transform().position(), Vector3(0, 1, 0));  // no gravity on it

    for (int i = 0; i < 50; ++i) {
        paddle->transform().Translate({0.05f, 0, 0});
        world.Frame(0.02);
    }
    EXPECT_NEAR(paddle->transform().position().x, 2.5f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 3.4f);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision Paddle"});
}

TEST(Rigidbody, CollidersBelowABodyMakeOneShapeThatMovesWithIt) {
    TestWorld world;
    MakeGround(world);
    auto cart = world.Create("Cart");
    cart->transform().SetPosition({0, 3, 0});
    auto body = cart->AddComponent<Rigidbody>();
    // Two boxes under the cart's ends, and nothing under its middle.
    for (float x : {-1.5f, 1.5f}) {
        auto leg = world.Create("Leg", cart);
        leg->transform().SetLocalPosition({x, -0.5f, 0});
        leg->AddComponent<BoxCollider>();
    }
    world.Advance(2);
    EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.03f);
    EXPECT_LT(Angle(cart->transform().rotation(), kIdentityRotation), 1);
    // A ray down through the middle goes between the legs to the ground.
    auto middle = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->point.y, 0, 1e-3f);
    auto leg = Physics::Raycast({1.5f, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->rigidbody, body);
    EXPECT_EQ(leg->collider->sceneObject().name, "Leg");
    EXPECT_EQ(&leg->transform(), &cart->transform());

    // A leg moved by a script moves with the shape: with both legs on one side of its
    // middle the cart tips over.
    cart->transform().GetChild(0).SetLocalPosition({1, -0.5f, 0});
    world.Advance(2);
    EXPECT_GT(Angle(cart->transform().rotation(), kIdentityRotation), 10);
}

TEST(Rigidbody, CopiesOfATemplateEnterTheWorldAndTheTemplateNever) {
    TestWorld world;
    MakeGround(world);
    auto crate = CreateTemplate("Crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->mass = 2;
    crate->transform().SetPosition({0, 0.5f, 0});  // where a copy would rest
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0})->collider->sceneObject().name != "Ground");

    auto a = Instantiate(crate, {0, 3, 0}, kIdentityRotation);
    world.Advance(0.5);
    auto b = Instantiate(a, {0, 6, 0}, kIdentityRotation);  // a live copy starts at rest
    EXPECT_EQ(b->GetComponent<Rigidbody>()->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(b->GetComponent<Rigidbody>()->mass, 2);
    world.Advance(3);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->transform().position().y, 1.5f, 0.05f);  // stacked on a
    EXPECT_EQ(crate->transform().position(), Vector3(0, 0.5f, 0));
}

TEST(Rigidbody, BodiesAtRestFallAsleepAndWakeWhenPushed) {
    TestWorld world;
    MakeGround(world);
    auto box = MakeBox(world, "Box", {0, 0.5f, 0});
    auto body = box->GetComponent<Rigidbody>();
    world.Advance(3);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    world.Advance(0.2);
    EXPECT_GT(box->transform().position().y, 1);
}
