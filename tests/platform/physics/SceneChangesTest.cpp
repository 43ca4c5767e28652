/*
 * Changes colliders and their transforms after they have been created and checks that the physics
 * world takes each change up. The first test looks by ray alone and never advances the world, so a
 * query has to see pending changes without a step in between. The other two run the simulation and
 * check where things end up once a trigger turns solid or a collider changes parents. Down turns a
 * ray hit into text, so that a whole scene can be compared as one string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Where a ray straight down at (x, z) first meets something: "<name> <height>".
std::string Down(float x, float z = 0) {
    auto hit = Physics::Raycast({x, 50, z}, {0, -1, 0});
    if (!hit) return "nothing";
    char height[32];
    // One decimal absorbs small simulation errors: a top at 5.4996 still reads "5.5".
    std::snprintf(height, sizeof height, "%.1f", hit->point.y);
    // The name is that of the object holding the collider, not of the body it belongs to, so a lid
    // parented to a crate still reads "Lid".
    return hit->collider->sceneObject().name + " " + height;
}

}  // namespace

// The steps share one scene and build on each other: a row's expected string includes the effect
// of the rows before it, so moving or removing a row changes what later rows must see.
TEST(SceneChanges, AssignedSettingsAndMovedParentsAreSeenByTheNextRay) {
    TestWorld world;
    auto stand = world.Create("Stand");
    auto box = world.Create("Box", stand)->AddComponent<BoxCollider>();
    auto ball = world.Create("Ball");
    ball->transform().SetPosition({5, 0, 0});
    auto sphere = ball->AddComponent<SphereCollider>();
    auto pill = world.Create("Pill");
    pill->transform().SetPosition({10, 0, 0});
    auto capsule = pill->AddComponent<CapsuleCollider>();
    auto floor = world.Create("Floor");
    floor->transform().SetPosition({15, 0, 0});
    auto mesh = floor->AddComponent<MeshCollider>();
    mesh->sharedMesh = MakeFloorMesh(1);
    auto probe = [] { return Down(0) + ", " + Down(5) + ", " + Down(10) + ", " + Down(15); };
    ASSERT_EQ(probe(), "Box 0.5, Ball 0.5, Pill 1.0, Floor 0.0");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* seen;
    };
    // The box's top follows from the rows in turn: size 4 puts it at 4 / 2 = 2, the centre at 1
    // lifts it to 3, and the parent's move to 4. Scaling the parent by 2 stretches the local top
    // of 3 to 6 above the parent's own height of 1, hence 7. The capsule reaches 6 / 2 = 3
    // upright, but just its radius of 0.5 when laid along x.
    const Step steps[] = {
        {"a box's size",
         [&] {
             box->size = {1, 4, 1};
         },
         "Box 2.0, Ball 0.5, Pill 1.0, Floor 0.0"},
        {"a box's centre",
         [&] {
             box->center = {0, 1, 0};
         },
         "Box 3.0, Ball 0.5, Pill 1.0, Floor 0.0"},
        {"its parent moved",
         [&] {
             stand->transform().SetPosition({0, 1, 0});
         },
         "Box 4.0, Ball 0.5, Pill 1.0, Floor 0.0"},
        {"its parent scaled",
         [&] {
             stand->transform().SetLocalScale({1, 2, 1});
         },
         "Box 7.0, Ball 0.5, Pill 1.0, Floor 0.0"},
        {"a ball's radius and a capsule's height",
         [&] {
             sphere->radius = 2;
             capsule->height = 6;
         },
         "Box 7.0, Ball 2.0, Pill 3.0, Floor 0.0"},
        {"a capsule laid along x", [&] { capsule->direction = 0; },
         "Box 7.0, Ball 2.0, Pill 0.5, Floor 0.0"},
        {"the same mesh again after it was raised",
         [&] {
             std::vector<Vector3> v = mesh->sharedMesh->vertices();
             for (Vector3& p : v)
                 p.y += 1;
             mesh->sharedMesh->SetVertices(v);
             // The pointer assigned is the one already held, so comparing old and new pointers
             // would not reveal that the vertices have changed.
             mesh->sharedMesh = mesh->sharedMesh.value();
         },
         "Box 7.0, Ball 2.0, Pill 0.5, Floor 1.0"},
        {"made a trigger, which rays here leave out",
         [&] {
             box->isTrigger = true;
             // The switch stays off for the last row too, which shows that a solid box is hit
             // whatever its value.
             Physics::queriesHitTriggers = false;
         },
         "nothing, Ball 2.0, Pill 0.5, Floor 1.0"},
        {"solid again", [&] { box->isTrigger = false; }, "Box 7.0, Ball 2.0, Pill 0.5, Floor 1.0"},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(probe(), s.seen) << s.what;
    }
    // The switch is global to Physics, so it is put back for the tests that run afterwards.
    Physics::queriesHitTriggers = true;
}

TEST(SceneChanges, ATriggerMadeSolidHoldsWhatFallsOnIt) {
    TestWorld world;
    auto ground = MakeGround(world);
    ground->GetComponent<BoxCollider>()->isTrigger = true;
    auto box = MakeBox(world, "Box", {0, 3, 0});
    // In 0.3 s the box falls about 0.44 m, so its underside is still some 2 m up when the ground
    // changes.
    world.Advance(0.3);  // falling, still above the ground
    ground->GetComponent<BoxCollider>()->isTrigger = false;
    world.Advance(2);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(SceneChanges, AColliderPutUnderABodyMovesWithItAndStaysWhenTakenOff) {
    TestWorld world;
    auto crate = world.Create("Crate");
    crate->transform().SetPosition({0, 5, 0});
    crate->AddComponent<BoxCollider>();
    auto body = crate->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto lid = world.Create("Lid");
    lid->transform().SetPosition({3, 5, 0});
    auto lidCollider = lid->AddComponent<BoxCollider>();
    EXPECT_EQ(Down(3), "Lid 5.5");
    EXPECT_FALSE(lidCollider->attachedRigidbody());

    // Parenting keeps the lid's place in the world: it starts from x = 3, and one second at 2 m/s
    // brings it to 5.
    lid->transform().SetParent(&crate->transform());
    EXPECT_EQ(lidCollider->attachedRigidbody(), body);
    body->SetVelocity({2, 0, 0});
    world.Advance(1);
    // By now the crate spans x 1.5 to 2.5 and the lid 4.5 to 5.5, so this ray passes through the
    // gap between them.
    EXPECT_EQ(Down(3), "nothing");
    EXPECT_EQ(Down(5), "Lid 5.5");
    EXPECT_EQ(Physics::Raycast({5, 50, 0}, {0, -1, 0})->rigidbody, body);

    lid->transform().SetParent(nullptr);
    EXPECT_FALSE(lidCollider->attachedRigidbody());
    // The way back takes the crate from x = 2 to 0, while the lid, no longer part of the body,
    // must stay at 5.
    body->SetVelocity({-2, 0, 0});
    world.Advance(1);
    EXPECT_EQ(Down(5), "Lid 5.5");  // left where it was taken off
    EXPECT_EQ(Down(0), "Crate 5.5");
}
