/*
 * Gathers quads into common vertex lists with one index list per sub-mesh, then joins these into a
 * single engine mesh. Add appends four fresh vertices and two triangles; AddTaperedBox sends its
 * six faces through it, so the winding is decided in one place. Build copies what has been
 * gathered so far and leaves the lists as they are.
 */
#include "content/cars/QuadMeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

void QuadMeshBuilder::Add(int subMesh, const std::array<Vector3, 4>& corners,
                          const std::array<Vector2, 4>& uv, const Vector3& outward) {
    const int first = int(positions_.size());
    positions_.insert(positions_.end(), corners.begin(), corners.end());
    uvs_.insert(uvs_.end(), uv.begin(), uv.end());
    // A triangle (a, b, c) faces along cross(b - a, c - a).
    const Vector3& p = corners[0];
    // The first three corners tell which way the given order faces; if that is against `outward`,
    // both triangles are reversed. Those corners must not lie on one line.
    const bool asGiven = glm::dot(glm::cross(corners[1] - p, corners[2] - p), outward) > 0;
    for (int k : asGiven ? std::array{0, 1, 2, 0, 2, 3} : std::array{0, 2, 1, 0, 3, 2})
        indices_.at(subMesh).push_back(first + k);
}

void QuadMeshBuilder::AddTaperedBox(int subMesh, const Vector3& base, const Vector2& bottomHalf,
                                    const Vector2& topHalf, float height) {
    const auto corner = [&](int sx, int sz, bool top) {
        const Vector2& h = top ? topHalf : bottomHalf;
        return base + Vector3{sx * h.x, top ? height : 0, sz * h.y};
    };
    const std::array<Vector2, 4> uv = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const Vector3 centre = base + Vector3{0, height / 2, 0};
    const auto face = [&](const std::array<Vector3, 4>& c) {
        const Vector3 middle = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
        Add(subMesh, c, uv, middle - centre);
    };
    // Both faces pass the same corner order, which faces up; Add turns the bottom over because its
    // middle lies below the centre.
    for (bool top : {false, true})
        face({corner(-1, -1, top), corner(-1, 1, top), corner(1, 1, top), corner(1, -1, top)});
    for (int s : {-1, 1}) {
        face({corner(s, -1, false), corner(s, -1, true), corner(s, 1, true), corner(s, 1, false)});
        face({corner(-1, s, false), corner(-1, s, true), corner(1, s, true), corner(1, s, false)});
    }
}

std::shared_ptr<engine::Mesh> QuadMeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->SetVertices(positions_);
    mesh->SetUVs(uvs_);
    std::vector<int> all;
    std::vector<engine::SubMeshDescriptor> ranges;
    // Lists of 6 and 12 indices give the ranges {0, 6} and {6, 12}. An empty list still gets a
    // range, which keeps the later sub-mesh numbers in place.
    for (const auto& list : indices_) {
        ranges.push_back({int(all.size()), int(list.size())});
        all.insert(all.end(), list.begin(), list.end());
    }
    mesh->SetIndices(std::move(all), std::move(ranges));
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

}  // namespace content
