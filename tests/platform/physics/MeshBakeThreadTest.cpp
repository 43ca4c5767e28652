#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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

    explicit Body(TestWorld& world, const std::string& name = "Body") {
        object = world.Create(name);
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

    float Top() const {
        const Vector3 at = object->transform().position();
        return Physics::Raycast(at + Vector3(0, 10, 0), {0, -1, 0})->point.y - at.y;
    }
};

// Runs a bake on a worker while the main thread keeps making frames, as the game does.
bool BakeOnWorker(TestWorld& world, const MeshBake& bake, std::function<bool()> cancelled = {}) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
        result = bake.Run(cancelled);
        done = true;
    });
    for (int i = 0; i < 600 && !done; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    world.Frame();  // the shape is taken in
    return result;
}

// Lets one side wait, for a while at most, until the other says so.
class Latch {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, limit, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace

TEST(MeshBake, AColliderGivenTheMeshAfterABakeOnAnotherThreadUsesTheBakedShape) {
    TestWorld world;
    Body body(world);
    EXPECT_NEAR(body.Top(), 1, 1e-4f);
    body.Dent(0.5f);
    ASSERT_TRUE(BakeOnWorker(world, Physics::BakeMesh(body.mesh->id(), false)));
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
    ASSERT_TRUE(BakeOnWorker(world, Physics::BakeMesh(body.mesh->id(), *body.collider)));
    body.collider->sharedMesh = body.mesh;
    EXPECT_NEAR(body.Top(), 0.5f, 0.02f);  // the hull's margin is thin
    EXPECT_TRUE(body.collider->shapeFromBake());
}

TEST(MeshBake, TheBakeForAMovingBodyMakesTheHullItsColliderTakesWithoutMakingOne) {
    // A non-convex mesh collider on a body that is not kinematic collides as its hull: the
    // bake for that collider makes the hull, and the hand-over builds nothing more. A bake
    // of the triangles is of no use to it.
    for (const bool forTheCollider : {true, false}) {
        TestWorld world;
        Body body(world);
        auto rigidbody = body.object->AddComponent<Rigidbody>();
        rigidbody->useGravity = false;
        world.Frame();
        body.Dent(0.5f);
        const MeshBake bake = forTheCollider ? Physics::BakeMesh(body.mesh->id(), *body.collider)
                                             : Physics::BakeMesh(body.mesh->id(), false);
        EXPECT_EQ(bake.convex(), forTheCollider);
        ASSERT_TRUE(BakeOnWorker(world, bake));
        body.collider->sharedMesh = body.mesh;
        EXPECT_EQ(body.collider->shapeFromBake(), forTheCollider) << forTheCollider;
        EXPECT_NEAR(body.Top(), 0.5f, 0.02f) << "the dented hull, either way";
    }
}

TEST(MeshBake, OnTheMainThreadItBakesAtOnce) {
    TestWorld world;
    Body body(world);
    body.Dent(0.5f);
    EXPECT_TRUE(Physics::BakeMesh(body.mesh->id(), false).Run());
    body.collider->sharedMesh = body.mesh;
    EXPECT_TRUE(body.collider->shapeFromBake());
}

TEST(MeshBake, TheMainThreadGoesOnWhileAWorkerIsHeldInTheMiddleOfItsHandOver) {
    TestWorld world;
    Body body(world);
    Body other(world, "Other");
    other.object->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(body.Top(), 1, 1e-4f);  // both colliders have made their shapes
    body.Dent(0.5f);

    // The worker is held the first time it looks whether it is called off: its request is
    // out, and nothing of it is served yet.
    Latch held, framesDone;
    std::atomic<bool> framesWentOn{false};
    std::atomic<int> looks{0};
    bool result = false;
    std::thread worker([&, bake = Physics::BakeMesh(body.mesh->id(), false)] {
        result = bake.Run([&] {
            if (looks++ == 0) {
                held.Open();
                // A main thread that waited for this worker would never get here.
                framesWentOn = framesDone.WaitFor(std::chrono::seconds(5));
            }
            return false;
        });
    });
    ASSERT_TRUE(held.WaitFor(std::chrono::seconds(5)));
    // Frames, ray casts and the shape of a newly given mesh, all while the worker is held.
    for (int i = 0; i < 5; ++i)
        world.Frame();
    EXPECT_NEAR(body.Top(), 1, 1e-4f);
    other.Dent(0.25f);
    other.collider->sharedMesh = other.mesh;
    EXPECT_NEAR(other.Top(), 0.75f, 1e-4f);
    framesDone.Open();
    for (int i = 0; i < 600 && looks < 2; ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    EXPECT_TRUE(framesWentOn);
    ASSERT_TRUE(result);
    world.Frame();
    body.collider->sharedMesh = body.mesh;
    EXPECT_TRUE(body.collider->shapeFromBake());
    EXPECT_NEAR(body.Top(), 0.5f, 1e-4f);
}

TEST(MeshBake, AnUnknownMeshACancelledBakeAndAGoneEngineBakeNothing) {
    {
        TestWorld world;
        Body body(world);
        EXPECT_FALSE(BakeOnWorker(world, Physics::BakeMesh(body.mesh->id() + 1000, false)));
        EXPECT_FALSE(
            BakeOnWorker(world, Physics::BakeMesh(body.mesh->id(), false), [] { return true; }));
        // A mesh no active filter or collider holds is not found.
        auto loose = MakeBoxMesh({1, 1, 1});
        EXPECT_FALSE(BakeOnWorker(world, Physics::BakeMesh(loose->id(), false)));
        body.object->SetActive(false);
        EXPECT_FALSE(BakeOnWorker(world, Physics::BakeMesh(body.mesh->id(), false)));
    }
    // The engine goes while a worker waits for it: the worker is let go, and a bake of that
    // engine run afterwards bakes nothing either.
    std::atomic<bool> result{true};
    std::thread worker;
    MeshBake stale;
    {
        TestWorld world;
        Body body(world);
        stale = Physics::BakeMesh(body.mesh->id(), false);
        worker = std::thread([&, bake = stale] { result = bake.Run(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(stale.Run());
    EXPECT_FALSE(MeshBake().Run());
    // The next engine bakes as before.
    TestWorld world;
    Body body(world);
    EXPECT_TRUE(BakeOnWorker(world, Physics::BakeMesh(body.mesh->id(), false)));
}
