#pragma once
// Collects flat quads by sub-mesh and makes an engine mesh of them, with normals, tangents
// and bounds. Every quad has vertices of its own, so its normal is its face's.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Mesh.h"
#include "platform/math/Vector.h"

namespace content {

class QuadMeshBuilder {
public:
    explicit QuadMeshBuilder(int subMeshCount) : indices_(subMeshCount) {}

    // The quad with these corners (in order around its edge) and uvs, facing `outward`
    // whichever way round the corners go.
    void Add(int subMesh, const std::array<engine::Vector3, 4>& corners,
             const std::array<engine::Vector2, 4>& uv, const engine::Vector3& outward);
    // A box whose bottom face (half sizes bottomHalf.x, bottomHalf.y in x and z) lies at
    // `base` and whose top face (half sizes topHalf) lies `height` above it: a block with
    // sloping sides when the top is smaller. Closed, facing outwards, uvs 0..1 on each face.
    void AddTaperedBox(int subMesh, const engine::Vector3& base, const engine::Vector2& bottomHalf,
                       const engine::Vector2& topHalf, float height);

    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector2> uvs_;
    std::vector<std::vector<int>> indices_;
};

}  // namespace content
