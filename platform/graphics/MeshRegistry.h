#pragma once
// The meshes that active mesh filters and mesh colliders hold, by identity: how the
// collision bake finds the mesh a worker thread names, without looking through the scene.
// Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/graphics/Mesh.h"

namespace engine {

class MeshRegistry {
public:
    // Each Hold of a mesh is matched by one Release of its identity; null holds nothing.
    void Hold(const std::shared_ptr<Mesh>& mesh);
    void Release(uint64_t id);
    // The mesh with this identity while something holds it; null otherwise.
    std::shared_ptr<Mesh> Find(uint64_t id) const;

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        int holders = 0;
    };
    std::unordered_map<uint64_t, Entry> byId_;
};

}  // namespace engine
