#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/graphics/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace engine::test;

namespace {

// A body mesh with a collider, as a deformable car body has them.
struct Body {
    Ref<SceneObject> object;
    std::shared_ptr<Mesh> mesh;
    Ref<MeshCollider> collider;

    explicit Body(TestWorld& world) {
        object = world.Create("Body");
        mesh = MakeBoxMesh({2, 2, 2});
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        collider = object->AddComponent<MeshCollider>();
    }

    // Pushes the top face down by `depth`, as a dent does.
    void Dent(float depth) {
        std::vector<Vector3> v = mesh->vertices();
        for (Vector3& p : v)
            if (p.y > 0) p.y -= depth;
        mesh->SetVertices(v);
    }

    float Top() const { return Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y; }
};

// Runs a bake on a worker while the main thread keeps making frames, as the game does.
bool BakeOnWorker(TestWorld& world, uint64_t id, bool convex,
                  std::function<bool()> cancelled = {}) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
        result = Physics::BakeMesh(id, convex, cancelled);
        done = true;
    });
    for (int i = 0; i < 600 && !done; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    return result;
}

}  // namespace

TEST(MeshBake, AColliderGivenTheMeshAfterABakeOnAnotherThreadUsesTheBakedShape) {
    TestWorld world;
    Body body(world);
    EXPECT_NEAR(body.Top(), 1, 1e-4f);
    body.Dent(0.5f);
    ASSERT_TRUE(BakeOnWorker(world, body.mesh->id(), false));
    EXPECT_NEAR(body.Top(), 1, 1e-4f);  // not handed over yet

    body.collider->sharedMesh = body.mesh;
    EXPECT_NEAR(body.Top(), 0.5f, 1e-4f);
    EXPECT_TRUE(body.collider->shapeFromBake());

    // Changed again after its bake: the collider makes the shape of what it is given.
    body.Dent(0.25f);
    body.collider->sharedMesh = body.mesh;
    EXPECT_NEAR(body.Top(), 0.25f, 1e-4f);
    EXPECT_FALSE(body.collider->shapeFromBake());
}

TEST(MeshBake, AConvexBakeServesAConvexCollider) {
    TestWorld world;
    Body body(world);
    body.collider->convex = true;
    body.Dent(0.5f);
    ASSERT_TRUE(BakeOnWorker(world, body.mesh->id(), true));
    body.collider->sharedMesh = body.mesh;
    EXPECT_NEAR(body.Top(), 0.5f, 0.02f);  // the hull's margin is thin
    EXPECT_TRUE(body.collider->shapeFromBake());
}

TEST(MeshBake, OnTheMainThreadItBakesAtOnce) {
    TestWorld world;
    Body body(world);
    body.Dent(0.5f);
    EXPECT_TRUE(Physics::BakeMesh(body.mesh->id(), false));
    body.collider->sharedMesh = body.mesh;
    EXPECT_TRUE(body.collider->shapeFromBake());
}

TEST(MeshBake, AnUnknownMeshACancelledBakeAndAGoneEngineBakeNothing) {
    {
        TestWorld world;
        Body body(world);
        EXPECT_FALSE(BakeOnWorker(world, body.mesh->id() + 1000, false));
        EXPECT_FALSE(BakeOnWorker(world, body.mesh->id(), false, [] { return true; }));
    }
    // The engine goes while a worker waits for it: the worker is let go.
    std::atomic<bool> result{true};
    std::thread worker;
    {
        TestWorld world;
        Body body(world);
        worker = std::thread([&, id = body.mesh->id()] { result = Physics::BakeMesh(id, false); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    EXPECT_FALSE(result);
}
