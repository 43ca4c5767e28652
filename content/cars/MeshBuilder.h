#pragma once
// Collects the vertices and sub-mesh triangles of a generated mesh and turns them into an
// engine mesh with normals, tangents and bounds. Triangles face where the engine's meshes
// face: a triangle (a, b, c) faces along cross(b - a, c - a).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Mesh.h"
#include "platform/math/Vector.h"

namespace content {

class MeshBuilder {
public:
    explicit MeshBuilder(int subMeshCount) : indices_(subMeshCount) {}

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int AddVertex(const engine::Vector3& p, const engine::Vector2& uv = {0, 0}) {
        positions_.push_back(p);
        uvs_.push_back(uv);
        return vertexCount() - 1;
    }
    engine::Vector3& position(int i) { return positions_[i]; }
    engine::Vector2& uv(int i) { return uvs_[i]; }

    void AddTriangle(int subMesh, int a, int b, int c) {
        indices_[subMesh].insert(indices_[subMesh].end(), {a, b, c});
    }
    // The quad a-b-c-d as two triangles; it faces along cross(b - a, d - a) when it is flat.
    void AddQuad(int subMesh, int a, int b, int c, int d) {
        AddTriangle(subMesh, a, b, c);
        AddTriangle(subMesh, a, c, d);
    }
    // Quads between the vertices first + row * columns + column (rows x columns vertices);
    // with wrapColumns the last column joins the first, with wrapRows the last row the first.
    // They face along d(column) x d(row).
    void AddGrid(int subMesh, int first, int rows, int columns, bool wrapColumns,
                 bool wrapRows = false);
    // A fan closing the ring first..first + count - 1 around the vertex centre; it faces
    // along (ring[k] - centre) x (ring[k + 1] - centre).
    void AddFan(int subMesh, int centre, int first, int count);

    // A box of half-size `half` about `centre` whose edges are rounded with `radius`, turned
    // by `rotation`; `steps` quads along each face edge. Closed, facing outwards.
    void AddRoundedBox(int subMesh, const engine::Vector3& centre, const engine::Vector3& half,
                       float radius, int steps,
                       const engine::Quaternion& rotation = engine::kIdentityRotation);
    // A ring tube (torus) about the axis `axis` through `centre`: `major` to the middle of the
    // tube, tube radius `minor`. Closed, facing outwards.
    void AddTorus(int subMesh, const engine::Vector3& centre, const engine::Vector3& axis,
                  float major, float minor, int segments, int sides);

    // A flat quad with vertices of its own (so its normal is its face's): these corners, in
    // order around its edge, with these uvs, facing `outward` whichever way round they go.
    void AddFlatQuad(int subMesh, const std::array<engine::Vector3, 4>& corners,
                     const std::array<engine::Vector2, 4>& uv, const engine::Vector3& outward);
    // A flat-faced block whose bottom face (half sizes bottomHalf.x, bottomHalf.y in x and z)
    // lies at `base` and whose top face (half sizes topHalf) lies `height` above it: sloping
    // sides when the top is smaller. Closed, facing outwards, uvs 0..1 on each face.
    void AddTaperedBox(int subMesh, const engine::Vector3& base, const engine::Vector2& bottomHalf,
                       const engine::Vector2& topHalf, float height);

    void Reserve(int vertices, int triangles);

    // The mesh: positions, uvs, one sub-mesh per list in order, smooth normals from the
    // shared vertices, and bounds. No tangents: nothing the cars show is normal-mapped. The
    // builder is used up.
    std::shared_ptr<engine::Mesh> Build(std::string name) &&;

private:
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector2> uvs_;
    std::vector<std::vector<int>> indices_;
};

}  // namespace content
