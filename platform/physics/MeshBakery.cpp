#include "platform/physics/MeshBakery.h"

#include <thread>

#include "platform/core/Engine.h"
#include "platform/graphics/GraphicsService.h"
#include "platform/graphics/Mesh.h"

namespace engine {

MeshBakery::MeshBakery(Engine& engine)
    : engine_(engine), channel_(std::make_shared<BakeChannel>()) {
    channel_->mainThread = std::this_thread::get_id();
    channel_->bakery = this;
    // A worker waiting for its copy of a mesh is served at the start of each frame, at each
    // physics step and at the end of the frame.
    engine.Attach(Phase::Input, "mesh bake", [this] { Serve(); });
    engine.Attach(Phase::FixedStep, "mesh bake", [this] { Serve(); });
    engine.Attach(Phase::EndOfFrame, "mesh bake", [this] { Serve(); });
}

MeshBakery::~MeshBakery() {
    channel_->closed.store(true, std::memory_order_release);
    channel_->bakery = nullptr;
    // Waiting bakes end: there is no scene to copy from any more.
    for (auto& r : channel_->requests.TakeAll()) {
        int waiting = BakeRequest::kWaiting;
        r->state.compare_exchange_strong(waiting, BakeRequest::kServed, std::memory_order_release,
                                         std::memory_order_relaxed);
    }
}

MeshBake MeshBakery::Prepare(uint64_t meshId, bool convex) {
    return MeshBake(channel_, meshId, convex);
}

std::shared_ptr<Mesh> MeshBakery::FindMesh(uint64_t id) const {
    GraphicsService* graphics = engine_.FindService<GraphicsService>();
    return graphics ? graphics->meshes().Find(id) : nullptr;
}

bool MeshBakery::BakeNow(uint64_t meshId, bool convex) {
    std::shared_ptr<Mesh> mesh = FindMesh(meshId);
    if (!mesh) return false;
    auto baked = BakedMesh::Build(std::move(*MeshData::Of(mesh)), convex);
    baked->byBake = true;
    Store(std::move(baked));
    return true;
}

std::shared_ptr<const BakedMesh> MeshBakery::Find(uint64_t id, uint64_t version, bool convex) {
    TakeResults();
    auto it = baked_.find({id, convex});
    if (it == baked_.end() || it->second->version != version) return nullptr;
    return it->second;
}

void MeshBakery::Store(std::shared_ptr<const BakedMesh> baked) {
    // Shapes of meshes that are gone are no use to anyone (colliders hold their own).
    std::erase_if(baked_, [](const auto& entry) { return entry.second->mesh.expired(); });
    auto& slot = baked_[{baked->id, baked->convex}];
    // A slow bake of older data never replaces a newer shape, and a shape made on
    // assignment never replaces a bake of the same data (whichever finished first).
    const bool newer = !slot || slot->version < baked->version;
    const bool sameButBaked = slot && slot->version == baked->version && baked->byBake;
    if (newer || sameButBaked) slot = std::move(baked);
}

void MeshBakery::TakeResults() {
    if (channel_->results.empty()) return;
    for (auto& baked : channel_->results.TakeAll())
        Store(std::move(baked));
}

void MeshBakery::Serve() {
    TakeResults();
    if (channel_->requests.empty()) return;
    for (auto& r : channel_->requests.TakeAll()) {
        if (r->state.load(std::memory_order_acquire) != BakeRequest::kWaiting) continue;
        if (std::shared_ptr<Mesh> mesh = FindMesh(r->id)) r->data = MeshData::Of(mesh);
        int waiting = BakeRequest::kWaiting;
        r->state.compare_exchange_strong(waiting, BakeRequest::kServed, std::memory_order_release,
                                         std::memory_order_relaxed);
    }
}

}  // namespace engine
