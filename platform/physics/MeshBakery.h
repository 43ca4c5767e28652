#pragma once
// The collision bake service of one engine, part of its physics world: collision shapes
// made from meshes, kept by mesh identity and data version so that every mesh collider
// given the same data shares one shape, and the main thread's side of the bakes that
// workers run (MeshBake). It finds a mesh by identity in the engine's mesh registry (the
// graphics service's; an engine without graphics has none, and bakes find no mesh).
// Everything here runs on the main thread and takes no lock.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/physics/BakedMesh.h"
#include "platform/physics/MeshBake.h"

namespace engine {

class Engine;
class Mesh;

class MeshBakery {
public:
    explicit MeshBakery(Engine& engine);
    ~MeshBakery();
    MeshBakery(const MeshBakery&) = delete;
    MeshBakery& operator=(const MeshBakery&) = delete;

    // A bake of the mesh with this identity as its hull (convex) or its triangles.
    MeshBake Prepare(uint64_t meshId, bool convex);
    // The bake of a MeshBake run on the main thread.
    bool BakeNow(uint64_t meshId, bool convex);

    // The shape of exactly that version, if one was made.
    std::shared_ptr<const BakedMesh> Find(uint64_t id, uint64_t version, bool convex);
    void Store(std::shared_ptr<const BakedMesh> baked);

    // Hands copies of meshes to the workers waiting for them and takes in their shapes.
    void Serve();

private:
    void TakeResults();
    std::shared_ptr<Mesh> FindMesh(uint64_t id) const;

    Engine& engine_;
    std::shared_ptr<BakeChannel> channel_;
    std::map<std::pair<uint64_t, bool>, std::shared_ptr<const BakedMesh>> baked_;
};

}  // namespace engine
