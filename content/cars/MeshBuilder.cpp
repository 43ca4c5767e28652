/*
 * Turns simple shapes into vertices and triangle lists, one list per sub-mesh, and packs them into
 * an engine mesh. The shape methods append to the same vertex arrays, so several shapes can go
 * into one builder, and they refer to vertices by index. Whether a surface looks round or flat
 * depends on sharing: the rounded box and the torus reuse vertices between neighbouring quads,
 * while flat quads and tapered boxes bring their own. Build comes last, joins the lists, drops
 * unused vertices and empties the builder.
 */
#include "content/cars/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace content {

using engine::Vector3;

void MeshBuilder::AddGrid(int subMesh, int first, int rows, int columns, bool wrapColumns,
                          bool wrapRows) {
    // An open grid has one strip fewer than it has rows or columns: 3 x 4 vertices make 2 x 3 = 6
    // quads, or 12 when both directions wrap.
    const int quadRows = wrapRows ? rows : rows - 1;
    const int quadColumns = wrapColumns ? columns : columns - 1;
    std::vector<int>& out = indices_[subMesh];
    // The max keeps an empty open grid, where the count is -1, from turning into a huge size.
    out.reserve(out.size() + size_t(std::max(0, quadRows)) * std::max(0, quadColumns) * 6);
    for (int r = 0; r < quadRows; ++r) {
        const int row = first + r * columns;
        const int next = first + ((r + 1) % rows) * columns;
        for (int c = 0; c < quadColumns; ++c) {
            const int c1 = (c + 1) % columns;
            const int a = row + c, b = row + c1, d = next + c, e = next + c1;
            out.insert(out.end(), {a, b, e, a, e, d});
        }
    }
}

// Makes `count` triangles; the modulo joins the last ring vertex to the first. The ring's vertices
// must have consecutive indices.
void MeshBuilder::AddFan(int subMesh, int centre, int first, int count) {
    for (int k = 0; k < count; ++k)
        AddTriangle(subMesh, centre, first + k, first + (k + 1) % count);
}

void MeshBuilder::AddRoundedBox(int subMesh, const Vector3& centre, const Vector3& half,
                                float radius, int steps, const engine::Quaternion& rotation) {
    // The six faces of a lattice cube share the points of their edges; each lattice point is
    // pushed out onto the rounded box.
    const float r = std::min({radius, half.x, half.y, half.z});
    // The radius is capped at the smallest half size, so `inner` has no negative side and the
    // clamp below gets bounds in the right order. At the cap the box is fully round along that
    // side.
    const Vector3 inner = half - Vector3(r);
    std::map<std::array<int, 3>, int> made;
    auto vertex = [&](std::array<int, 3> cell) {
        // A lattice point met again from a neighbouring face returns the vertex made the first
        // time. That closes the surface and lets normals run smoothly over the edges; 4 steps give
        // 98 vertices in all.
        auto [it, fresh] = made.try_emplace(cell, 0);
        if (!fresh) return it->second;
        Vector3 p;
        for (int k = 0; k < 3; ++k)
            p[k] = (2.0f * cell[k] / steps - 1.0f) * half[k];
        const Vector3 core = glm::clamp(p, -inner, inner);
        const Vector3 out = p - core;
        const float length = glm::length(out);
        // Moves the point to distance r from the inner box. With half sizes of 1 and r = 0.2 the
        // corner (1, 1, 1) has its core at 0.8 and ends at 0.8 + 0.115 = 0.915 on each axis, while
        // points in the flat middle of a face stay put. With r = 0 the length is zero and the
        // division is skipped.
        if (length > 1e-6f) p = core + out * (r / length);
        it->second =
            AddVertex(centre + rotation * p, {float(cell[0]) / steps, float(cell[2]) / steps});
        return it->second;
    };
    // Each face: the axis it faces along, its sign, and the two lattice axes (u, v) with
    // u x v pointing out.
    struct Face {
        int axis, u, v;
        bool positive;
    };
    static constexpr Face kFaces[] = {{0, 1, 2, true},  {0, 2, 1, false}, {1, 2, 0, true},
                                      {1, 0, 2, false}, {2, 0, 1, true},  {2, 1, 0, false}};
    for (const Face& f : kFaces) {
        for (int row = 0; row < steps; ++row)
            for (int col = 0; col < steps; ++col) {
                auto at = [&](int cu, int cv) {
                    std::array<int, 3> cell{};
                    cell[f.axis] = f.positive ? steps : 0;
                    cell[f.u] = cu;
                    cell[f.v] = cv;
                    return vertex(cell);
                };
                AddQuad(subMesh, at(col, row), at(col + 1, row), at(col + 1, row + 1),
                        at(col, row + 1));
            }
    }
}

void MeshBuilder::AddTorus(int subMesh, const Vector3& centre, const Vector3& axis, float major,
                           float minor, int segments, int sides) {
    const Vector3 a = glm::normalize(axis);
    // The helper must not be nearly parallel to the axis, or the cross product would be close to
    // zero and could not be normalized. The axis itself must have a length.
    const Vector3 helper = std::abs(a.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 u = glm::normalize(glm::cross(helper, a));
    const Vector3 v = glm::cross(a, u);  // u x v = a
    const int first = vertexCount();
    // Rows go round the tube, columns round the ring, so quads face out of the tube.
    for (int side = 0; side < sides; ++side) {
        // Neither angle reaches the full turn, so no vertex is doubled at the seam; the wrapping
        // grid below closes both directions.
        const float phi = 6.2831853f * side / sides;
        for (int seg = 0; seg < segments; ++seg) {
            const float theta = 6.2831853f * seg / segments;
            const Vector3 radial = std::cos(theta) * u + std::sin(theta) * v;
            AddVertex(centre + (major + minor * std::cos(phi)) * radial + minor * std::sin(phi) * a,
                      {float(seg) / segments, float(side) / sides});
        }
    }
    AddGrid(subMesh, first, sides, segments, true, true);
}

void MeshBuilder::AddFlatQuad(int subMesh, const std::array<engine::Vector3, 4>& corners,
                              const std::array<engine::Vector2, 4>& uv,
                              const engine::Vector3& outward) {
    int v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = AddVertex(corners[k], uv[k]);
    const engine::Vector3& p = corners[0];
    // Compares the normal of the first three corners with `outward` and reverses the order if they
    // disagree. Those three corners must not lie on one line, or there is no normal to compare.
    if (glm::dot(glm::cross(corners[1] - p, corners[2] - p), outward) > 0)
        AddQuad(subMesh, v[0], v[1], v[2], v[3]);
    else
        AddQuad(subMesh, v[0], v[3], v[2], v[1]);
}

void MeshBuilder::AddTaperedBox(int subMesh, const engine::Vector3& base,
                                const engine::Vector2& bottomHalf, const engine::Vector2& topHalf,
                                float height) {
    const auto corner = [&](int sx, int sz, bool top) {
        const engine::Vector2& h = top ? topHalf : bottomHalf;
        return base + engine::Vector3{sx * h.x, top ? height : 0, sz * h.y};
    };
    const std::array<engine::Vector2, 4> uv = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const engine::Vector3 centre = base + engine::Vector3{0, height / 2, 0};
    const auto face = [&](const std::array<engine::Vector3, 4>& c) {
        // The block is convex, so the direction from its centre to the middle of a face points
        // outwards. That is enough to orient the face, and the corner order in the calls below
        // need not be consistent.
        const engine::Vector3 middle = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
        AddFlatQuad(subMesh, c, uv, middle - centre);
    };
    for (bool top : {false, true})
        face({corner(-1, -1, top), corner(-1, 1, top), corner(1, 1, top), corner(1, -1, top)});
    // s picks the side: one pair of faces across x and one across z. With top and bottom that
    // makes six quads with 24 vertices.
    for (int s : {-1, 1}) {
        face({corner(s, -1, false), corner(s, -1, true), corner(s, 1, true), corner(s, 1, false)});
        face({corner(-1, s, false), corner(-1, s, true), corner(1, s, true), corner(1, s, false)});
    }
}

void MeshBuilder::Reserve(int vertices, int triangles) {
    positions_.reserve(vertices);
    uvs_.reserve(vertices);
    // Space is set aside for the first sub-mesh alone; others grow as they are filled.
    indices_.front().reserve(size_t(triangles) * 3);
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) && {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    size_t total = 0;
    for (const auto& list : indices_)
        total += list.size();
    std::vector<int> indices;
    indices.reserve(total);
    std::vector<engine::SubMeshDescriptor> subMeshes;
    for (const auto& list : indices_) {
        // Recorded before the list is appended, so indices.size() is its start: lists of 6 and 12
        // indices give {0, 6} and {6, 12}. An empty list gets an entry too, which keeps the
        // sub-mesh numbers in step with the material slots.
        subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    // Vertices no triangle uses (the corners of a hole cut out of a surface) are left out.
    std::vector<int> remap(positions_.size(), -1);
    for (int i : indices)
        remap[i] = 0;
    // Packs the used vertices in place; `kept` never runs ahead of i, so nothing is overwritten
    // before it is read. If vertex 2 of five is unused, the new numbers are 0, 1, -1, 2, 3, and
    // the indices are rewritten to match.
    int kept = 0;
    for (size_t i = 0; i < positions_.size(); ++i)
        if (remap[i] == 0) {
            positions_[kept] = positions_[i];
            uvs_[kept] = uvs_[i];
            remap[i] = kept++;
        }
    positions_.resize(kept);
    uvs_.resize(kept);
    for (int& i : indices)
        i = remap[i];
    mesh->SetVertices(std::move(positions_));
    mesh->SetUVs(std::move(uvs_));
    mesh->SetIndices(std::move(indices), std::move(subMeshes));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace content
