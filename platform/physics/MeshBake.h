#pragma once
// One bake of a mesh's collision shape: made ready on the main thread (Physics::BakeMesh)
// and run on any thread. A worker's bake hands its request to the main thread, which copies
// the mesh's data at the start of its next frame, after a physics step or before drawing;
// the worker builds the shape and hands it back. Neither hand-over takes a lock: the main
// thread never waits for a worker, and a worker only waits for the main thread to come by.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/physics/BakedMesh.h"
#include "platform/physics/HandOver.h"

namespace engine {

class MeshBakery;

// A worker's request for a copy of a mesh's data.
struct BakeRequest {
    enum State { kWaiting, kServed, kGivenUp };
    uint64_t id = 0;
    std::atomic<int> state{kWaiting};
    std::shared_ptr<MeshData> data;  // written by the main thread before kServed; null: no mesh
};

// What the bakes of one engine share with its bake service; it outlives the service while a
// worker still holds a bake.
struct BakeChannel {
    std::thread::id mainThread;
    std::atomic<bool> closed{false};  // the service has gone
    HandOver<std::shared_ptr<BakeRequest>> requests;
    HandOver<std::shared_ptr<const BakedMesh>> results;
    MeshBakery* bakery = nullptr;  // read on the main thread only; null once gone
};

class MeshBake {
public:
    MeshBake() = default;  // bakes nothing

    // Builds the shape. True when it is ready: a mesh collider given that mesh (in that
    // version) from then on uses it as it is. False when no active mesh filter or mesh
    // collider holds a mesh with that identity, when `cancelled` answers true, when the
    // engine has gone, or when the main thread does not come by within two seconds. Run on
    // the main thread it bakes at once.
    bool Run(const std::function<bool()>& cancelled = {}) const;

    uint64_t meshId() const { return id_; }
    bool convex() const { return convex_; }

private:
    friend class MeshBakery;
    MeshBake(std::shared_ptr<BakeChannel> channel, uint64_t id, bool convex)
        : channel_(std::move(channel)), id_(id), convex_(convex) {}

    std::shared_ptr<BakeChannel> channel_;
    uint64_t id_ = 0;
    bool convex_ = false;
};

}  // namespace engine
