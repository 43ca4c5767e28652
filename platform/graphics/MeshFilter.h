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

    std::shared_ptr<Mesh> mesh();
    bool hasOwnMesh() const { return own_ != nullptr && own_ == sharedMesh; }

protected:
    // Copies of a filter share its current mesh; they make their own on request.
    std::shared_ptr<Mesh> own_;
};

}  // namespace engine
