#include "platform/physics/MeshBakery.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <chrono>

#include "platform/graphics/Mesh.h"

namespace engine {

namespace {
constexpr float kMeshMargin = 0.01f;
constexpr auto kMainThreadWait = std::chrono::seconds(2);
constexpr auto kPoll = std::chrono::milliseconds(5);
}  // namespace

std::unique_ptr<btCollisionShape> BakedMesh::MakeShape(const btVector3& scale) const {
    if (empty()) return nullptr;
    if (!convex) return std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), scale);
    auto shape = std::make_unique<btConvexHullShape>(&hull[0].x(), static_cast<int>(hull.size()),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->setMargin(kMeshMargin);
    shape->setLocalScaling(scale);
    shape->recalcLocalAabb();
    return shape;
}

MeshBakery& MeshBakery::instance() {
    static MeshBakery bakery;
    return bakery;
}

std::shared_ptr<MeshData> MeshBakery::Copy(const std::shared_ptr<Mesh>& mesh) {
    auto data = std::make_shared<MeshData>();
    data->id = mesh->id();
    data->version = mesh->version();
    data->mesh = mesh;
    data->vertices.reserve(mesh->vertices().size() * 3);
    for (const Vector3& v : mesh->vertices())
        data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
    data->indices = mesh->triangles();
    return data;
}

std::shared_ptr<BakedMesh> MeshBakery::Build(const MeshData& data, bool convex) {
    auto baked = std::make_shared<BakedMesh>();
    baked->id = data.id;
    baked->version = data.version;
    baked->convex = convex;
    baked->mesh = data.mesh;
    const int vertexCount = static_cast<int>(data.vertices.size() / 3);
    if (convex) {
        if (vertexCount == 0) return baked;
        if (vertexCount < 4) {
            for (int i = 0; i < vertexCount; ++i)
                baked->hull.emplace_back(data.vertices[3 * i], data.vertices[3 * i + 1],
                                         data.vertices[3 * i + 2]);
            return baked;
        }
        btConvexHullComputer computer;
        computer.compute(data.vertices.data(), 3 * sizeof(float), vertexCount, 0, 0);
        for (int i = 0; i < computer.vertices.size(); ++i)
            baked->hull.push_back(computer.vertices[i]);
        return baked;
    }
    const int triangleCount = static_cast<int>(data.indices.size() / 3);
    if (triangleCount == 0) return baked;
    baked->vertices = data.vertices;
    baked->indices = data.indices;
    baked->triangles = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount, baked->indices.data(), 3 * static_cast<int>(sizeof(int)), vertexCount,
        baked->vertices.data(), 3 * static_cast<int>(sizeof(float)));
    baked->tree = std::make_unique<btBvhTriangleMeshShape>(baked->triangles.get(), true, true);
    return baked;
}

std::shared_ptr<const BakedMesh> MeshBakery::Find(uint64_t id, uint64_t version, bool convex) {
    std::lock_guard lock(mutex_);
    auto it = baked_.find({id, convex});
    if (it == baked_.end() || it->second->version != version) return nullptr;
    return it->second;
}

void MeshBakery::Store(std::shared_ptr<const BakedMesh> baked) {
    std::lock_guard lock(mutex_);
    // Shapes of meshes that are gone are no use to anyone (colliders hold their own).
    std::erase_if(baked_, [](const auto& entry) { return entry.second->mesh.expired(); });
    auto& slot = baked_[{baked->id, baked->convex}];
    // A slow bake of older data never replaces a newer shape, and a shape made on
    // assignment never replaces a bake of the same data (whichever finished first).
    const bool newer = !slot || slot->version < baked->version;
    const bool sameButBaked = slot && slot->version == baked->version && baked->byBake;
    if (newer || sameButBaked) slot = std::move(baked);
}

bool MeshBakery::Bake(uint64_t id, bool convex, const std::function<bool()>& cancelled) {
    std::shared_ptr<MeshData> data;
    {
        std::unique_lock lock(mutex_);
        if (!source_) return false;
        if (std::this_thread::get_id() == mainThread_) {
            Source* source = source_;
            lock.unlock();
            if (auto mesh = source->FindMesh(id)) data = Copy(mesh);
        } else {
            auto request = std::make_shared<Request>();
            request->id = id;
            requests_.push_back(request);
            waiting_.store(true, std::memory_order_release);
            const auto deadline = std::chrono::steady_clock::now() + kMainThreadWait;
            while (!request->served) {
                if ((cancelled && cancelled()) || std::chrono::steady_clock::now() >= deadline) {
                    std::erase(requests_, request);
                    return false;
                }
                served_.wait_for(lock, kPoll);
            }
            data = request->data;
        }
    }
    if (!data) return false;
    auto baked = Build(*data, convex);
    baked->byBake = true;
    Store(std::move(baked));
    return true;
}

void MeshBakery::Attach(Source& source) {
    std::lock_guard lock(mutex_);
    source_ = &source;
    mainThread_ = std::this_thread::get_id();
}

void MeshBakery::Detach(Source& source) {
    std::lock_guard lock(mutex_);
    if (source_ != &source) return;
    source_ = nullptr;
    // Waiting bakes end: there is no scene to copy from any more.
    for (auto& r : requests_)
        r->served = true;
    requests_.clear();
    waiting_.store(false, std::memory_order_relaxed);
    served_.notify_all();
}

void MeshBakery::Serve(Source& source) {
    if (!waiting_.load(std::memory_order_acquire)) return;
    std::vector<std::shared_ptr<Request>> todo;
    {
        std::lock_guard lock(mutex_);
        if (source_ != &source) return;
        todo.swap(requests_);
        waiting_.store(false, std::memory_order_relaxed);
    }
    for (auto& r : todo)
        if (auto mesh = source.FindMesh(r->id)) r->data = Copy(mesh);
    {
        std::lock_guard lock(mutex_);
        for (auto& r : todo)
            r->served = true;
    }
    served_.notify_all();
}

}  // namespace engine
