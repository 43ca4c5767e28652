/*
 * Counts holders per mesh id beside a weak reference, so holding never keeps a mesh alive.
 */
#include "platform/graphics/MeshRegistry.h"

namespace engine {

void MeshRegistry::Hold(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return;
    Entry& e = byId_[mesh->id()];
    e.mesh = mesh;
    ++e.holders;
}

void MeshRegistry::Release(uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    if (--it->second.holders <= 0) byId_.erase(it);
}

std::shared_ptr<Mesh> MeshRegistry::Find(uint64_t id) const {
    auto it = byId_.find(id);
    // Lock gives null if the mesh was destroyed while its entry remained.
    return it == byId_.end() ? nullptr : it->second.mesh.lock();
}

}  // namespace engine
