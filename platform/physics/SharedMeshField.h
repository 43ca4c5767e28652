#pragma once
// The mesh field of a mesh collider. Every assignment counts, the same mesh again too:
// assigning is how the collider is told to take the mesh's current data (a mesh that
// changes later is not followed until it is assigned again).
#include <cstdint>
#include <memory>

#include "platform/graphics/Mesh.h"

namespace engine {

class SharedMeshField {
public:
    SharedMeshField() = default;
    SharedMeshField& operator=(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ++assignments_;
        return *this;
    }

    const std::shared_ptr<Mesh>& value() const { return mesh_; }
    operator const std::shared_ptr<Mesh>&() const { return mesh_; }
    Mesh* get() const { return mesh_.get(); }
    Mesh* operator->() const { return mesh_.get(); }
    explicit operator bool() const { return mesh_ != nullptr; }
    friend bool operator==(const SharedMeshField& f, const std::shared_ptr<Mesh>& m) {
        return f.mesh_ == m;
    }

    uint64_t assignments() const { return assignments_; }

private:
    std::shared_ptr<Mesh> mesh_;
    uint64_t assignments_ = 0;
};

}  // namespace engine
