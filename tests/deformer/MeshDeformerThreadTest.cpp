// The deformer's workers: the partition and the collision bake off the main thread, only
// the newest of each handed over, and nothing left running when the deformer goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "deformer/ChunkPartition.h"
#include "deformer/MeshDeformer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "tests/deformer/DeformerTestSupport.h"

using namespace deformer_test;
using engine::TestWorld;
using Cancelled = std::function<bool()>;

namespace {

// Frames (a millisecond apart in real time, so workers get on) until `done`, for at most ten
// seconds; whether it came.
template <class Condition>
bool FramesUntil(TestWorld& world, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds the first hand-over of a worker until released; later ones pass.
struct HoldFirst {
    std::atomic<int> handOvers{0};
    std::atomic<bool> holding{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    std::function<void(const Cancelled&)> Hook() {
        return [this](const Cancelled&) {
            if (handOvers.fetch_add(1) > 0) return;
            holding = true;
            released.wait();
        };
    }
};

std::vector<DeformChunk> PartitionOf(const Deformer& d) {
    MeshDeformer::ChunkPartition partition;
    return *partition.Run({d.currentVertices, d.deformingMesh->bounds(), d.baseMesh->bounds(),
                           d.useChunking, d.maxVertsPerChunk},
                          [] { return false; });
}

}  // namespace

TEST(MeshDeformerThreads, OnlyTheNewestPartitionIsEverPublished) {
    TestWorld world;
    Body body(GridMesh(11, 0.1f), false, true);
    Deformer& d = *body.deformer;
    HoldFirst hold;
    d.chunkThread.SetHandOverHook(hold.Hook());
    world.Frame();  // the first request, computed and held before its hand-over
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));
    const std::vector<DeformChunk> first = PartitionOf(d);

    // Until a partition is in, a dent finds no chunk: it moves nothing, yet counts and clears.
    const auto flat = body.vertices();
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_EQ(body.vertices(), flat);
    EXPECT_EQ(d.deformationsRunning, 0);
    EXPECT_EQ(d.tempIgnoreObjects[0], nullptr);
    EXPECT_TRUE(d.deformChunks->empty());

    // A second request while the first is still out.
    d.currentVertices[0].y = 1;
    d.UpdateMesh();
    const std::vector<DeformChunk> second = PartitionOf(d);
    ASSERT_NE(first, second);
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    EXPECT_EQ(*d.deformChunks, second);
    const auto published = d.deformChunks;

    hold.release.set_value();  // the first one hands its list over now: nobody takes it
    ASSERT_TRUE(FramesUntil(world, [&] { return d.chunkThread.threadCount() == 0; }));
    world.Frames(3);
    EXPECT_EQ(d.deformChunks, published);
    EXPECT_EQ(hold.handOvers.load(), 2);
}

TEST(MeshDeformerThreads, TheColliderGetsTheNewestBakeOnALaterFrame) {
    TestWorld world;
    Body body(GridMesh(21, 0.1f), true, true);
    Deformer& d = *body.deformer;
    HoldFirst hold;
    d.thread.SetHandOverHook(hold.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    const uint64_t assignments = body.collider->sharedMesh.assignments();
    auto surfaceAtCentre = [] { return engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y; };

    auto car = Hitter("Car");
    d.OnCollisionEnter(Hit(car, {0, -15, 0}, {{0, 0, 0}}));  // 0.5 deep, its bake held
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments);

    world.Frame();  // the ignore list clears: the car is heard again
    d.OnCollisionEnter(Hit(car, {0, -15, 0}, {{0, -0.5f, 0}}));  // 1 deep
    ASSERT_TRUE(FramesUntil(
        world, [&] { return body.collider->sharedMesh.assignments() == assignments + 1; }));
    EXPECT_TRUE(body.collider->shapeFromBake());
    EXPECT_FALSE(d.collisionMeshReady);
    EXPECT_NEAR(surfaceAtCentre(), -1, 1e-3f);

    hold.release.set_value();  // the older bake finishes: it is not handed over
    ASSERT_TRUE(FramesUntil(world, [&] { return d.thread.threadCount() == 0; }));
    world.Frames(3);
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments + 1);
}

TEST(MeshDeformerThreads, DestroyingTheDeformerCallsOffItsWorkersAndWaitsForThem) {
    TestWorld world;
    Body body(GridMesh(21, 0.1f), true, true);
    Deformer& d = *body.deformer;
    // Each worker, once done, waits to be called off (five seconds at most).
    std::atomic<int> waiting{0}, calledOff{0};
    auto hook = [&](const Cancelled& cancelled) {
        ++waiting;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cancelled()) {
            if (std::chrono::steady_clock::now() > deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++calledOff;
    };
    d.chunkThread.SetHandOverHook(hook);
    d.thread.SetHandOverHook(hook);
    world.Frame();
    d.UpdateMesh();  // a second partition, calling off the first, and a bake
    // The first partition, called off, is joined; the second and the bake wait.
    ASSERT_TRUE(FramesUntil(world, [&] {
        return waiting.load() == 3 && d.chunkThread.threadCount() + d.thread.threadCount() == 2;
    }));
    EXPECT_EQ(calledOff.load(), 1);

    engine::Destroy(body.object);
    world.Frame();  // gone at the end of the frame, its workers with it
    EXPECT_FALSE(body.deformer);
    EXPECT_EQ(calledOff.load(), 3);
}

TEST(MeshDeformerThreads, ACopyOfADeformerWithWorkOutStartsIdleAndPartitionsForItself) {
    TestWorld world;
    Body body(GridMesh(11, 0.1f), false, true);
    HoldFirst hold;
    body.deformer->chunkThread.SetHandOverHook(hold.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));

    auto copy = engine::Instantiate(body.object)->GetComponent<Deformer>();
    EXPECT_EQ(copy->chunkThread.threadCount(), 0u);
    ASSERT_TRUE(FramesUntil(world, [&] { return !copy->deformChunks->empty(); }));
    EXPECT_EQ(*copy->deformChunks, PartitionOf(*copy));
    EXPECT_TRUE(body.deformer->deformChunks->empty());  // the original's is still held
    hold.release.set_value();
    ASSERT_TRUE(FramesUntil(world, [&] { return !body.deformer->deformChunks->empty(); }));
}

TEST(MeshDeformerThreads, WithTheDefaultsABoxFallingOntoTheBodyDentsItAndItsCollider) {
    TestWorld world(0.02);
    Body body(GridMesh(41, 0.1f), true, true);
    Deformer& d = *body.deformer;
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    const uint64_t assignments = body.collider->sharedMesh.assignments();
    auto crate = world.Create("Crate");
    crate->transform().SetPosition({0, 2.5f, 0});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>();

    const auto flat = body.vertices();
    ASSERT_TRUE(FramesUntil(world, [&] {
        return body.collider->sharedMesh.assignments() > assignments && d.deformationsRunning == 0;
    }));
    EXPECT_GT(MovedCount(flat, body.vertices()), 0);
    EXPECT_EQ(d.deformingMesh->vertices(), body.vertices());
    EXPECT_EQ(body.collider->sharedMesh.value(), d.deformingMesh);
}
