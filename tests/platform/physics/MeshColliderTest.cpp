/*
 * Checks what shape a mesh collider puts into the physics world, by letting bodies fall onto it or
 * by casting rays down through it. The height or absence of a hit tells which mesh, and which
 * state of that mesh, the collider is using. Assigning sharedMesh is what makes it take a shape,
 * so the order of changing a mesh and assigning it matters throughout.
 */
#include <gtest/gtest.h>

#include "platform/graphics/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// Casts from y = 10, so only surfaces below that height can be found. A miss gives an empty
// result, so a caller that reads the point straight away relies on there being a hit.
std::optional<RaycastHit> Down(float x, float z) {
    return Physics::Raycast({x, 10, z}, {0, -1, 0});
}

}  // namespace

TEST(MeshCollider, AStaticMeshIsSolidFromItsFrontAndOpenFromBehind) {
    TestWorld world;
    auto floor = world.Create("Floor");
    floor->AddComponent<MeshCollider>()->sharedMesh = MakeFloorMesh(5);
    auto box = MakeBox(world, "Box", {1, 2, 1});
    auto log = box->AddComponent<ContactLog>();
    world.Advance(2);
    // The unit box reaches 0.5 below its centre, so resting at 0.5 puts its bottom on the floor's
    // plane at y = 0.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->events, std::vector<std::string>{"collision Floor"});

    auto hit = Down(-3, 2);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({-3, -1, 2}, {0, 1, 0}));  // from below: its back
}

TEST(MeshCollider, AConvexMeshMovesWithItsBodyAndAMovingBodyAlwaysGetsTheHull) {
    // Both runs must end alike: the crate is 2 high, so it rests with its centre at 1.0. They
    // differ in the log, which holds the message just when the hull was not asked for.
    for (bool convex : {true, false}) {
        TestWorld world;
        MakeGround(world);
        auto crate = world.Create("Crate");
        crate->transform().SetPosition({0, 3, 0});
        auto collider = crate->AddComponent<MeshCollider>();
        collider->convex = convex;
        collider->sharedMesh = MakeBoxMesh({1, 2, 1});
        crate->AddComponent<Rigidbody>();
        world.Advance(2);
        EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f) << "convex " << convex;
        EXPECT_EQ(world.log().Contains(
                      "Crate: a mesh collider on a moving body collides as its convex hull"),
                  !convex);
    }
}

TEST(MeshCollider, ItTakesTheMeshAsAssignedNotAsLaterChanged) {
    TestWorld world;
    auto floorMesh = MakeFloorMesh(5);
    auto floor = world.Create("Floor");
    auto collider = floor->AddComponent<MeshCollider>();
    collider->sharedMesh = floorMesh;
    EXPECT_NEAR(Down(0, 0)->point.y, 0, 1e-4f);

    // Raised by one: the collider keeps the shape it was given...
    std::vector<Vector3> raised = floorMesh->vertices();
    for (Vector3& v : raised)
        v.y += 1;
    // This alters the very mesh object the collider already holds. The assignment below therefore
    // passes an equal pointer, and it must still count as a new mesh.
    floorMesh->SetVertices(raised);
    EXPECT_NEAR(Down(0, 0)->point.y, 0, 1e-4f);
    // ...until the mesh is assigned again, the same mesh too.
    collider->sharedMesh = floorMesh;
    EXPECT_NEAR(Down(0, 0)->point.y, 1, 1e-4f);

    // Another mesh, and none.
    collider->sharedMesh = MakeFloorMesh(1);
    // This floor reaches only 1 from the origin, so x = 3, which the earlier floor of half size 5
    // covered, must now miss.
    EXPECT_TRUE(Down(0, 0));
    EXPECT_FALSE(Down(3, 0));
    collider->sharedMesh = nullptr;
    EXPECT_FALSE(Down(0, 0));
    collider->sharedMesh = std::make_shared<Mesh>();  // empty: nothing to hit either
    EXPECT_FALSE(Down(0, 0));
    EXPECT_FALSE(collider->shapeFromBake());
}

TEST(MeshCollider, ItTakesTheMeshOfItsObjectsFilterWhenGivenNone) {
    TestWorld world;
    auto floor = world.Create("Floor");
    // Kept inactive while it is put together, so that the filter's mesh and the scale are in place
    // before the collider becomes active.
    floor->SetActive(false);
    floor->AddComponent<MeshFilter>()->sharedMesh = MakeFloorMesh(5);
    floor->transform().SetLocalScale({2, 1, 2});
    auto collider = floor->AddComponent<MeshCollider>();
    floor->SetActive(true);
    EXPECT_EQ(collider->sharedMesh, floor->GetComponent<MeshFilter>()->sharedMesh);
    // Half size 5 times scale 2 reaches 10. A hit at 9 would be lost if the scale were ignored.
    EXPECT_TRUE(Down(9, 0));  // scaled with its object
    EXPECT_FALSE(Down(11, 0));
    const Bounds b = collider->bounds();
    EXPECT_NEAR(b.max().x, 10, 0.05f);
    EXPECT_NEAR(b.min().z, -10, 0.05f);
}

TEST(MeshCollider, CollidesWithTheSurfaceOfQuadsAndSubMeshesWithABaseVertex) {
    TestWorld world;
    // A line sub-mesh first (nothing to hit), then one quad counted from vertex 2: the floor
    // spans x 0..4, z 0..4.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-9, 0, -9}, {-8, 0, -9}, {0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
    // The base vertex 2 is added to the quad's indices 0 to 3, which gives vertices 2 to 5.
    // Without it the quad would use vertices 0 to 3 and the ray at x = 3, z = 1 would miss.
    mesh->SetIndices({0, 1, 0, 1, 2, 3}, {SubMeshDescriptor(0, 2, MeshTopology::Lines),
                                          SubMeshDescriptor(2, 4, MeshTopology::Quads, 2)});
    world.Create("Floor")->AddComponent<MeshCollider>()->sharedMesh = mesh;
    world.Frame();
    auto hit = Down(3, 1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    EXPECT_TRUE(Down(1, 3));        // the quad's other triangle
    EXPECT_FALSE(Down(-8.5f, -9));  // only lines there
}
