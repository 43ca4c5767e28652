#include "platform/graphics/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (own_ && own_ == sharedMesh) return own_;
    own_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh) own_->name = sharedMesh->name + " Instance";
    sharedMesh = own_;
    return own_;
}

}  // namespace engine
