#pragma once
// One box of the body mesh and the vertices it selected when the mesh was partitioned.
#include <vector>

#include "platform/math/Bounds.h"

namespace MeshDeformer {

class DeformChunk {
public:
    // Indices into the deformer's working positions, in ascending order.
    std::vector<int> vertexIndexes;
    // The box that selected them (mesh-local); later dents may move vertices out of it.
    engine::Bounds chunkBounds;

    friend bool operator==(const DeformChunk&, const DeformChunk&) = default;
};

}  // namespace MeshDeformer
