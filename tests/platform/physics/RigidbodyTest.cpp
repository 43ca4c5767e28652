#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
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

    // A leg moved by a script moves with the shape, and the cart's mass with it: with both
    // legs on one side it still stands on them, until a load on its middle tips it over.
    cart->transform().GetChild(0).SetLocalPosition({1, -0.5f, 0});
    world.Advance(2);
    EXPECT_LT(Angle(cart->transform().rotation(), kIdentityRotation), 1);
    EXPECT_NEAR(body->centerOfMass().x, 1.25f, 1e-4f);
    EXPECT_EQ(Physics::Raycast({-1.5f, 5, 0}, {0, -1, 0})->collider->sceneObject().name, "Ground");
    body->SetCenterOfMass({0, 0, 0});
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

// ---- the centre of mass ------------------------------------------------------------------

namespace {

// A tetrahedron with its right angle at the origin: its solid's centre is at a quarter of
// each edge.
std::shared_ptr<Mesh> MakeCornerMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    return mesh;
}

// A body without gravity whose centre of mass is 2 m along x from its object's origin: a
// unit box of 1 kg on a child there.
Ref<Rigidbody> MakeOffsetBody(TestWorld& world, const Vector3& at) {
    auto object = world.Create("Offset");
    object->transform().SetPosition(at);
    auto child = world.Create("Block", object);
    child->transform().SetLocalPosition({2, 0, 0});
    child->AddComponent<BoxCollider>();
    auto body = object->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0;
    return body;
}

}  // namespace

TEST(Rigidbody, TheCentreOfMassIsWhereTheCollidersVolumesAreCentred) {
    const float ball = 4.0f / 3.0f * 3.14159265f * 0.125f;          // radius 0.5
    const float capsule = 3.14159265f * 0.25f * (1 + 2.0f / 3.0f);  // radius 0.5, 2 m tall
    struct Case {
        const char* name;
        std::function<void(TestWorld&, const Ref<SceneObject>&)> build;
        Vector3 expected;  // in the object's own space
    };
    const Case cases[] = {
        {"a box",
         [](TestWorld&, const Ref<SceneObject>& o) { o->AddComponent<BoxCollider>(); },
         {0, 0, 0}},
        {"a box off its centre",
         [](TestWorld&, const Ref<SceneObject>& o) {
             o->AddComponent<BoxCollider>()->center = {0.5f, -1, 2};
         },
         {0.5f, -1, 2}},
        {"a box on a turned child",
         [](TestWorld& w, const Ref<SceneObject>& o) {
             auto child = w.Create("Child", o);
             child->transform().SetLocalPosition({2, 0, 0});
             child->transform().SetLocalRotation(AngleAxis(30, {0, 0, 1}));
             child->AddComponent<BoxCollider>()->center = {0, 1, 0};
         },
         {2 - 0.5f, 0.8660254f, 0}},
        {"two boxes of different volumes",
         [](TestWorld& w, const Ref<SceneObject>& o) {
             o->AddComponent<BoxCollider>()->center = {-1, 0, 0};
             auto child = w.Create("Child", o);
             child->transform().SetLocalPosition({2, 0, 0});
             child->AddComponent<BoxCollider>()->size = {2, 2, 2};
         },
         {(-1 * 1 + 2 * 8) / 9.0f, 0, 0}},
        {"a ball and a capsule",
         [](TestWorld& w, const Ref<SceneObject>& o) {
             o->AddComponent<SphereCollider>()->center = {0, 0, -3};
             auto child = w.Create("Child", o);
             child->AddComponent<CapsuleCollider>()->center = {0, 0, 1};
         },
         {0, 0, (-3 * ball + 1 * capsule) / (ball + capsule)}},
        {"a convex mesh whose solid is off its origin",
         [](TestWorld&, const Ref<SceneObject>& o) {
             auto mesh = o->AddComponent<MeshCollider>();
             mesh->sharedMesh = MakeCornerMesh();
             mesh->convex = true;
         },
         {0.25f, 0.25f, 0.25f}},
        {"a scaled object: the centre stays in its own space",
         [](TestWorld& w, const Ref<SceneObject>& o) {
             o->transform().SetLocalScale({2, 1, 3});
             auto child = w.Create("Child", o);
             child->transform().SetLocalPosition({1, 1, 1});
             child->AddComponent<BoxCollider>();
         },
         {1, 1, 1}},
        {"no colliders", [](TestWorld&, const Ref<SceneObject>&) {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        auto object = world.Create("Body");
        object->transform().SetPositionAndRotation({1, 2, 3}, Euler(0, 90, 20));
        c.build(world, object);
        auto body = object->AddComponent<Rigidbody>();
        const Vector3 local = body->centerOfMass();
        EXPECT_LT(glm::distance(local, c.expected), 1e-4f) << c.name;
        EXPECT_LT(
            glm::distance(body->worldCenterOfMass(), object->transform().TransformPoint(local)),
            1e-4f)
            << c.name;
    }
}

TEST(Rigidbody, ASetCentreOfMassStaysUntilReset) {
    TestWorld world;
    MakeGround(world);
    auto box = MakeBox(world, "Box", {0, 0.5f, 0});
    auto body = box->GetComponent<Rigidbody>();
    // Set beyond the edge of its foot, it tips the box over.
    body->SetCenterOfMass({0.9f, 0.2f, 0});
    world.Advance(2);
    EXPECT_GT(Angle(box->transform().rotation(), kIdentityRotation), 45);

    // A collider added later leaves it where it was set, and a copy has it too.
    box->transform().SetPositionAndRotation({0, 5, 0}, kIdentityRotation);
    body->useGravity = false;
    auto handle = world.Create("Handle", box);
    handle->transform().SetLocalPosition({0, 0, 1.5f});
    handle->AddComponent<BoxCollider>();
    EXPECT_EQ(body->centerOfMass(), Vector3(0.9f, 0.2f, 0));
    EXPECT_LT(glm::distance(body->worldCenterOfMass(), Vector3(0.9f, 5.2f, 0)), 1e-4f);
    auto copy = Instantiate(box, {10, 5, 0}, kIdentityRotation);
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->centerOfMass(), Vector3(0.9f, 0.2f, 0));

    // Reset, it is worked out from the two boxes again.
    body->ResetCenterOfMass();
    EXPECT_LT(glm::distance(body->centerOfMass(), Vector3(0, 0, 0.75f)), 1e-4f);

    // Out of the world: the set one, else the origin.
    box->SetActive(false);
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0, 0));
    body->SetCenterOfMass({0, -0.3f, 0});
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.3f, 0));
    EXPECT_LT(glm::distance(body->worldCenterOfMass(), Vector3(0, 4.7f, 0)), 1e-4f);
}

TEST(Rigidbody, APushAtTheCentreOfMassTurnsNothingAndOneOffItTurnsTheBody) {
    struct Case {
        const char* name;
        Vector3 fromCenter;  // where the push is, from the centre of mass
        Vector3 push;        // an impulse on 1 kg
        Vector3 spin;        // the angular velocity it gives: arm x push / inertia (1/6)
    };
    const Case cases[] = {
        {"at the centre of mass", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
        {"at the object's origin", {-2, 0, 0}, {0, 0, 1}, {0, 12, 0}},
        {"above the centre", {0, 0.5f, 0}, {0, 0, 1}, {3, 0, 0}},
        {"along the arm", {-2, 0, 0}, {1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestWorld world(0.02);
        auto body = MakeOffsetBody(world, {0, 5, 0});
        const Vector3 center = body->worldCenterOfMass();
        EXPECT_LT(glm::distance(center, Vector3(2, 5, 0)), 1e-4f);
        body->AddForceAtPosition(c.push, center + c.fromCenter, ForceMode::Impulse);
        EXPECT_LT(glm::distance(body->velocity(), c.push), 1e-4f) << c.name;
        EXPECT_LT(glm::distance(body->angularVelocity(), c.spin), 1e-3f) << c.name;
        // It turns about its centre of mass, which goes straight on, and its object with it.
        world.Frames(12);
        EXPECT_LT(
            glm::distance(body->transform().TransformPoint({2, 0, 0}), center + c.push * 0.24f),
            1e-3f)
            << c.name;
        EXPECT_NEAR(Angle(body->transform().rotation(), kIdentityRotation),
                    glm::length(c.spin) * 0.24f * kRad2Deg, 0.01f)
            << c.name;
        EXPECT_LT(glm::distance(body->GetPointVelocity(body->worldCenterOfMass()), c.push), 1e-3f)
            << c.name;
    }

    // A plain force works at the centre of mass, wherever the object's origin is.
    TestWorld world;
    auto body = MakeOffsetBody(world, {0, 5, 0});
    body->AddForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_EQ(body->angularVelocity(), Vector3(0, 0, 0));
    EXPECT_LT(glm::distance(body->velocity(), Vector3(0, 0, 1)), 1e-4f);
}

TEST(Rigidbody, TheInertiaIsThatOfTheCollidersAboutTheCentreOfMass) {
    // Two unit boxes of 1 kg each, 3 m apart: about y each has 1/6 of its own and
    // 1 x 1.5^2 from its distance to the middle; about x only its own.
    TestWorld world;
    auto bell = world.Create("Dumbbell");
    bell->transform().SetPosition({0, 5, 0});
    for (float x : {-1.5f, 1.5f}) {
        auto end = world.Create("End", bell);
        end->transform().SetLocalPosition({x, 0, 0});
        end->AddComponent<BoxCollider>();
    }
    auto body = bell->AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    body->AddTorque({1, 1, 0}, ForceMode::Impulse);
    const Vector3 spin = body->angularVelocity();
    EXPECT_NEAR(spin.x, 1 / (2 / 6.0f), 1e-3f);
    EXPECT_NEAR(spin.y, 1 / (2 * (1 / 6.0f + 2.25f)), 1e-3f);
}
