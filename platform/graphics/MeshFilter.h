#pragma once
// Holds the mesh an object renders. sharedMesh is the asset; mesh() makes the filter's
// own copy on first request and from then on the filter renders the copy, leaving
// other users of the shared mesh alone.
#include <memory>

#include "platform/core/Component.h"
#include "platform/graphics/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    MeshFilter() = default;
    // A copy shares the mesh the original shows and makes its own on request, so two
    // copies of a live car never edit one mesh.
    MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

    std::shared_ptr<Mesh> mesh();
    bool hasOwnMesh() const { return own_ != nullptr && own_ == sharedMesh; }

protected:
    std::shared_ptr<Mesh> own_;
};

}  // namespace engine
