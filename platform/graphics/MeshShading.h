#pragma once
// Normals and tangents of a triangle surface: for every vertex, or only for the vertices a
// change of some positions can reach (the corners of the faces around the moved vertices).
// Both ways run one and the same arithmetic, face by face in ascending order into each
// vertex's sums, so what is recomputed around moved vertices equals, bit for bit, what a
// recomputation of the whole surface gives.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

// What shading reads of a mesh.
struct ShadingInput {
    std::span<const int> triangles;  // three vertex indices per face
    std::span<const Vector3> positions;
    std::span<const Vector2> uvs;  // one per vertex; anything else counts as none
};

// The faces each vertex is a corner of, ascending (a face twice where it has the vertex
// twice). Made once per triangle list; copies of a mesh share it.
class VertexFaces {
public:
    VertexFaces(std::span<const int> triangles, int vertexCount);
    std::span<const int> of(int vertex) const {
        return {faces_.data() + start_[vertex], faces_.data() + start_[vertex + 1]};
    }
    int vertexCount() const { return static_cast<int>(start_.size()) - 1; }

private:
    std::vector<int> start_;  // where each vertex's faces begin, and one past the last
    std::vector<int> faces_;
};

class MeshShading {
public:
    // Each vertex's normal: the normalised sum of the area-weighted normals of its faces.
    static void AllNormals(const ShadingInput& in, std::vector<Vector3>& normals);
    // Each vertex's tangent from the uvs, made perpendicular to its normal, w the side of the
    // bitangent; (1, 0, 0, 1) where the uvs give no direction or there are none.
    static void AllTangents(const ShadingInput& in, std::span<const Vector3> normals,
                            std::vector<Vector4>& tangents);

    explicit MeshShading(std::shared_ptr<const VertexFaces> vertexFaces);
    const std::shared_ptr<const VertexFaces>& vertexFaces() const { return vertexFaces_; }

    // `normals` / `tangents` as All* made them from the positions before `moved` (vertex
    // indices, repeats allowed) moved, brought to what All* gives for the positions now.
    void UpdateNormals(const ShadingInput& in, std::span<const int> moved,
                       std::vector<Vector3>& normals);
    void UpdateTangents(const ShadingInput& in, std::span<const int> moved,
                        std::span<const Vector3> normals, std::vector<Vector4>& tangents);

private:
    // The corners of the faces around `moved`; every face around those corners goes into
    // regionFaces_, the corners into inRegion_.
    std::span<const int> FindRegion(const ShadingInput& in, std::span<const int> moved);

    std::shared_ptr<const VertexFaces> vertexFaces_;
    // The region last found, and the moves it was found for.
    std::vector<int> regionOf_;
    std::vector<uint8_t> inRegion_;    // per vertex
    std::vector<int> regionVertices_;  // room for every vertex, the first regionCount_ used
    size_t regionCount_ = 0;
    std::vector<int> regionFaces_;    // ascending
    std::vector<uint64_t> faceBits_;  // per face, set while the region is found
    std::vector<Vector3> tangentSums_, bitangentSums_;
};

}  // namespace engine
