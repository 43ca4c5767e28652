// A script plays the same every time: the game's own scenes, driven by a script into the
// level host's crash wall twice in one process, end with the car where it was the first
// time, dented the same and the save file the same to the byte; and that is so because a
// script's dent lands whole, partition and collision shape with it, in the frame of the
// crash, whatever the deformer's worker threads would take.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ScriptRunner.h"
#include "deformer/ChunkPartition.h"
#include "deformer/MeshDeformer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tests/content/SceneTestGame.h"

namespace {

// Play, the test ground, and the gas held until well after the car meets the wall ahead.
constexpr const char* kCrash = R"(frames 1
click Canvas/Garage/Actions/Play
click Canvas/Levels/Drive
frames 10
hold Canvas/Drive/Gas down
frames 480
hold Canvas/Drive/Gas up
frames 60
)";

struct Ending {
    engine::Vector3 position;
    engine::Quaternion rotation;
    std::vector<engine::Vector3> vertices;  // the body as the deformer left it
    std::vector<engine::Vector3> undented;  // the body's shared mesh
    std::string profile;                    // the save file's bytes
};

Ending Play() {
    SceneTestGame game;
    std::ostringstream out, err;
    ScriptRunner runner{game.world.engine(), game.world.clock(), out, err};
    game.world.engine().LoadSceneNow(content::BuildIndex::Garage);
    std::istringstream script{kCrash};
    EXPECT_EQ(runner.Run(script, "crash.script"), 0) << err.str();

    Ending e;
    const auto car = engine::SceneObject::FindWithTag("Player");
    if (!car) {
        ADD_FAILURE() << "no car in the level";
        return e;
    }
    e.position = car->transform().position();
    e.rotation = car->transform().rotation();
    const auto& deformer = *car->GetComponentInChildren<MeshDeformer::MeshDeformer>();
    e.vertices = deformer.currentVertices;
    e.undented = deformer.baseMesh->vertices();
    std::ifstream file(game.saveFile(), std::ios::binary);
    e.profile.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return e;
}

}  // namespace

TEST(ScriptRepeat, TheSameCrashTwiceEndsWithTheSamePoseDentsAndProfile) {
    const Ending first = Play();
    const Ending second = Play();

    ASSERT_GT(first.position.z, 50) << "the car did not reach the wall";
    int dented = 0;
    for (size_t i = 0; i < first.vertices.size(); ++i)
        dented += first.vertices[i] != first.undented[i];
    ASSERT_GT(dented, 0) << "the crash dented nothing";

    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(second.position[k], first.position[k], 1e-5f) << "axis " << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(second.rotation[k], first.rotation[k], 1e-5f) << "component " << k;
    EXPECT_EQ(second.vertices, first.vertices);
    EXPECT_FALSE(first.profile.empty());
    EXPECT_EQ(second.profile, first.profile);
}

namespace {

// Holds back whatever the deformer's workers make until the run is over (or the work is
// called off), however quickly they would have made it: work a run hands to a worker never
// lands while the run is watched.
struct HeldBack {
    std::atomic<bool> over{false};
    std::atomic<int> held{0};

    std::function<void(const std::function<bool()>&)> Hook() {
        return [this](const std::function<bool()>& cancelled) {
            ++held;
            while (!over && !cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
};

}  // namespace

TEST(ScriptRepeat, ACrashsDentLandsWithItsPartitionAndCollisionShapeInTheFrameOfTheCrash) {
    SceneTestGame game;
    std::ostringstream out, err;
    ScriptRunner runner{game.world.engine(), game.world.clock(), out, err};
    game.world.engine().LoadSceneNow(content::BuildIndex::Garage);
    const auto play = [&](const char* text) {
        std::istringstream script{text};
        return runner.Run(script, "crash.script");
    };
    ASSERT_EQ(play("frames 1\nclick Canvas/Garage/Actions/Play\nclick Canvas/Levels/Drive\n"
                   "frames 10\nhold Canvas/Drive/Gas down\n"),
              0)
        << err.str();
    const auto car = engine::SceneObject::FindWithTag("Player");
    ASSERT_TRUE(car);
    MeshDeformer::MeshDeformer& deformer =
        *car->GetComponentInChildren<MeshDeformer::MeshDeformer>();
    ASSERT_TRUE(deformer.meshColliderToUpdate);
    HeldBack hold;
    deformer.thread->SetHandOverHook(hold.Hook());
    deformer.chunkThread->SetHandOverHook(hold.Hook());
    struct Release {
        HeldBack& hold;
        ~Release() { hold.over = true; }  // before the engine goes and joins the workers
    } release{hold};

    const uint64_t undented = deformer.deformingMesh->version();
    const uint64_t shapes = deformer.meshColliderToUpdate->sharedMesh.assignments();
    int frames = 0;
    while (deformer.deformingMesh->version() == undented && frames < 480) {
        ASSERT_EQ(play("frames 1\n"), 0) << err.str();
        ++frames;
    }
    ASSERT_NE(deformer.deformingMesh->version(), undented) << "the crash dented nothing";

    // By the end of the frame the dent came in, the body collides as dented and the next
    // impact finds the dented vertices where they now are.
    EXPECT_EQ(deformer.meshColliderToUpdate->sharedMesh.assignments(), shapes + 1);
    EXPECT_EQ(deformer.meshColliderToUpdate->sharedMesh.value(), deformer.deformingMesh);
    MeshDeformer::ChunkPartition partition;
    const auto now = partition.Run(
        {deformer.currentVertices, deformer.deformingMesh->bounds(), deformer.baseMesh->bounds(),
         deformer.useChunking, deformer.maxVertsPerChunk},
        [] { return false; });
    ASSERT_TRUE(now);
    EXPECT_EQ(*deformer.deformChunks, *now);
    EXPECT_EQ(hold.held.load(), 0) << "work went to the workers";
}
