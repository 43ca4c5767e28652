// The deformer's workers: the partition and the collision bake off the main thread, one of
// each kind at a time with only the newest request waiting, only the newest result handed
// over, and nothing the main thread ever waits for, not even when the deformer goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "deformer/ChunkPartition.h"
#include "deformer/MeshDeformer.h"
#include "platform/core/BackgroundThreads.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "tests/deformer/DeformerTestSupport.h"

using namespace deformer_test;
using engine::TestWorld;
using Cancelled = std::function<bool()>;
using std::chrono::steady_clock;

namespace {

// Frames (a millisecond apart in real time, so workers get on) until `done`, for at most ten
// seconds; whether it came.
template <class Condition>
bool FramesUntil(TestWorld& world, Condition done) {
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds the first hand-over of a worker until released (ten seconds at most), whether or not
// it is called off meanwhile; later ones pass.
struct HoldFirst {
    std::atomic<int> handOvers{0};
    std::atomic<bool> holding{false};
    std::atomic<bool> calledOff{false};  // the held one was called off while held
    std::atomic<bool> returned{false};   // the held one has gone on
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    std::function<void(const Cancelled&)> Hook() {
        return [this](const Cancelled& cancelled) {
            if (handOvers.fetch_add(1) > 0) return;
            holding = true;
            const auto deadline = steady_clock::now() + std::chrono::seconds(10);
            while (released.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
                   steady_clock::now() < deadline)
                calledOff = calledOff || cancelled();
            calledOff = calledOff || cancelled();
            holding = false;
            returned = true;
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

TEST(MeshDeformerThreads, ANewerPartitionWaitsForTheRunningOneAndOnlyItIsPublished) {
    TestWorld world;
    Body body(GridMesh(11, 0.1f), false, true);
    Deformer& d = *body.deformer;
    HoldFirst hold;
    d.chunkThread->SetHandOverHook(hold.Hook());
    world.Frame();  // the first request, computed and held before its hand-over
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));
    const std::vector<DeformChunk> first = PartitionOf(d);

    // Until a partition is in, a dent finds no chunk: it moves nothing, yet counts and clears.
    const auto flat = body.vertices();
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_EQ(body.vertices(), flat);
    EXPECT_EQ(*d.deformationsRunning, 0);
    EXPECT_EQ((*d.tempIgnoreObjects)[0], nullptr);

    // Two more requests while the first is out: it is called off, the newest of them waits.
    d.currentVertices[0].y = 2;
    d.UpdateMesh();
    d.currentVertices[0].y = 1;
    d.UpdateMesh();
    const std::vector<DeformChunk> newest = PartitionOf(d);
    ASSERT_NE(first, newest);
    world.Frames(3);
    EXPECT_EQ(d.chunkThread->running(), 1);
    EXPECT_EQ(d.chunkThread->waiting(), 1);
    EXPECT_TRUE(d.deformChunks->empty());

    hold.release.set_value();  // the first one hands its list over now: nobody takes it
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    EXPECT_TRUE(hold.calledOff);
    EXPECT_EQ(*d.deformChunks, newest);
    EXPECT_EQ(hold.handOvers.load(), 2);  // the middle request never ran
    EXPECT_EQ(d.chunkThread->running() + d.chunkThread->waiting(), 0);
}

TEST(MeshDeformerThreads, TheColliderGetsTheNewestBakeOnALaterFrame) {
    TestWorld world;
    Body body(GridMesh(21, 0.1f), true, true);
    Deformer& d = *body.deformer;
    HoldFirst hold;
    d.thread->SetHandOverHook(hold.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    const uint64_t assignments = body.collider->sharedMesh.assignments();
    auto surfaceAtCentre = [] { return engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y; };

    auto car = Hitter("Car");
    d.OnCollisionEnter(Hit(car, {0, -15, 0}, {{0, 0, 0}}));  // 0.5 deep, its bake held
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));
    world.Frame();  // the ignore list clears: the car is heard again
    d.OnCollisionEnter(Hit(car, {0, -15, 0}, {{0, -0.5f, 0}}));  // 1 deep: its bake waits
    world.Frames(3);
    EXPECT_EQ(d.thread->waiting(), 1);
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments);

    hold.release.set_value();  // the older bake finishes: it is not handed over
    ASSERT_TRUE(FramesUntil(
        world, [&] { return body.collider->sharedMesh.assignments() == assignments + 1; }));
    EXPECT_TRUE(body.collider->shapeFromBake());
    EXPECT_FALSE(*d.collisionMeshReady);
    EXPECT_NEAR(surfaceAtCentre(), -1, 1e-3f);
    world.Frames(3);
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments + 1);
}

TEST(MeshDeformerThreads, UnderADentEveryFrameOneWorkerOfEachKindRunsAtATime) {
    TestWorld world;
    Body body(GridMesh(31, 0.1f), true, true);
    Deformer& d = *body.deformer;
    // Each worker stays at its hand-over until two more dents have come (a tenth of a second
    // at most), counting who else is there: had a request not waited for the one before, two
    // would be there at once.
    std::atomic<int> dents{0};
    struct Overlap {
        std::atomic<int>& dents;
        std::atomic<int> inside{0}, most{0}, runs{0};
        std::function<void(const Cancelled&)> Hook() {
            return [this](const Cancelled&) {
                const int now = ++inside;
                for (int seen = most.load();
                     now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                const int until = dents + 2;
                const auto deadline = steady_clock::now() + std::chrono::milliseconds(100);
                while (dents < until && steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                --inside;
                ++runs;
            };
        }
    } partitions{dents}, bakes{dents};
    d.chunkThread->SetHandOverHook(partitions.Hook());
    d.thread->SetHandOverHook(bakes.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));

    constexpr int kDents = 40;
    for (int i = 0; i < kDents; ++i) {
        const float x = -1 + 0.05f * i;  // a new place, by a new car, every frame
        d.OnCollisionEnter(Hit(Hitter("Car"), {0, -6, 0}, {{x, 0, 0}}));
        ++dents;
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(FramesUntil(world, [&] {
        return d.chunkThread->running() + d.chunkThread->waiting() + d.thread->running() +
                   d.thread->waiting() ==
               0;
    }));
    EXPECT_EQ(partitions.most.load(), 1);
    EXPECT_EQ(bakes.most.load(), 1);
    // Requests that were overtaken while waiting never ran.
    EXPECT_LE(partitions.runs.load(), kDents / 2 + 2);
    EXPECT_LE(bakes.runs.load(), kDents / 2 + 2);
    // What is in the end is the newest: the partition and the collision shape of the last dent.
    EXPECT_EQ(*d.deformChunks, PartitionOf(d));
    world.Frame();
    EXPECT_EQ(body.collider->sharedMesh.value(), d.deformingMesh);
    EXPECT_TRUE(body.collider->shapeFromBake());
}

TEST(MeshDeformerThreads, DestroyingADeformerMidBakeReturnsAtOnceAndTheBakeIsJoinedLater) {
    TestWorld world;
    Body body(GridMesh(21, 0.1f), true, true);
    Deformer& d = *body.deformer;
    HoldFirst hold;
    d.thread->SetHandOverHook(hold.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return !d.deformChunks->empty(); }));
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -15, 0}, {{0, 0, 0}}));
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));

    engine::Destroy(body.object);
    world.Frame();  // gone at the end of the frame, without waiting for its bake
    EXPECT_FALSE(body.deformer);
    EXPECT_TRUE(hold.holding);  // the frame is over while the bake is still held
    EXPECT_GE(engine::BackgroundThreads::pending(), 1u);
    const auto calledOffBy = steady_clock::now() + std::chrono::seconds(10);
    while (!hold.calledOff && steady_clock::now() < calledOffBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(hold.calledOff);

    hold.release.set_value();
    engine::BackgroundThreads::JoinAll();
    EXPECT_TRUE(hold.returned);
    EXPECT_EQ(engine::BackgroundThreads::pending(), 0u);
}

TEST(MeshDeformerThreads, TheEnginesShutdownJoinsWhatItsDeformersLeftRunning) {
    std::atomic<bool> returned{false};
    {
        TestWorld world;
        Body body(GridMesh(21, 0.1f), true, true);
        // The partition, once done, waits to be called off (ten seconds at most).
        body.deformer->chunkThread->SetHandOverHook([&](const Cancelled& cancelled) {
            const auto deadline = steady_clock::now() + std::chrono::seconds(10);
            while (!cancelled() && steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            returned = true;
        });
        world.Frame();
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(engine::BackgroundThreads::pending(), 0u);
}

TEST(MeshDeformerThreads, ACopyOfADeformerWithWorkOutStartsIdleAndPartitionsForItself) {
    TestWorld world;
    Body body(GridMesh(11, 0.1f), false, true);
    HoldFirst hold;
    body.deformer->chunkThread->SetHandOverHook(hold.Hook());
    world.Frame();
    ASSERT_TRUE(FramesUntil(world, [&] { return hold.holding.load(); }));

    auto copy = engine::Instantiate(body.object)->GetComponent<Deformer>();
    EXPECT_EQ(copy->chunkThread->running() + copy->chunkThread->waiting(), 0);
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
        return body.collider->sharedMesh.assignments() > assignments && *d.deformationsRunning == 0;
    }));
    EXPECT_GT(MovedCount(flat, body.vertices()), 0);
    EXPECT_EQ(d.deformingMesh->vertices(), body.vertices());
    EXPECT_EQ(body.collider->sharedMesh.value(), d.deformingMesh);
}
