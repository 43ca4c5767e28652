/*
 * Decides which geometry a mesh casts its shadow with. Get passes small meshes straight to
 * GpuMeshes and sends big ones through a cached copy that Cluster builds, keyed by mesh id. The
 * cache holds its sources weakly, so it doesn't keep them alive, and entries of dead meshes stay
 * until Sweep runs.
 */
#include "platform/window/ShadowProxies.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Mesh> ShadowProxies::Cluster(const Mesh& mesh, int cells) {
    const std::vector<Vector3>& v = mesh.vertices();
    const Bounds& b = mesh.bounds();
    const Vector3 lo = b.min();
    const Vector3 size = b.size();
    // Cells are cubes: a longest side of 2.8 in 28 cells gives 0.1. The tiny minimum avoids
    // dividing by zero when all the vertices coincide.
    const float side = std::max({size.x, size.y, size.z, 1e-6f}) / float(std::max(1, cells));
    // Each vertex's cell, as one sortable key.
    std::vector<std::pair<uint64_t, int>> keyed(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 c = glm::floor((v[i] - lo) / side);
        // Each axis gets 20 bits, and clamping to 2^20 - 1 keeps one axis from spilling into the
        // next. Cell (1, 2, 3) becomes 1 << 40 | 2 << 20 | 3.
        const auto axis = [](float f) { return uint64_t(std::clamp(f, 0.0f, 1048575.0f)); };
        keyed[i] = {axis(c.x) << 40 | axis(c.y) << 20 | axis(c.z), int(i)};
    }
    // Sorting puts the vertices of a cell side by side, so the pass below starts a new centre
    // whenever the key changes.
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> cellOf(v.size());
    std::vector<Vector3> centres;
    std::vector<int> counts;
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed[i].first != keyed[i - 1].first) {
            centres.emplace_back(0, 0, 0);
            counts.push_back(0);
        }
        centres.back() += v[size_t(keyed[i].second)];
        ++counts.back();
        cellOf[size_t(keyed[i].second)] = int(centres.size()) - 1;
    }
    for (size_t c = 0; c < centres.size(); ++c)
        centres[c] /= float(counts[c]);
    std::vector<int> triangles;
    const std::span<const int> t = mesh.surfaceTriangles();
    triangles.reserve(t.size() / 4);
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = cellOf[size_t(t[i])], bb = cellOf[size_t(t[i + 1])],
                  c = cellOf[size_t(t[i + 2])];
        // A triangle with two corners in one cell has shrunk to a line or a point and would cover
        // nothing. The others keep their winding.
        if (a != bb && bb != c && a != c) triangles.insert(triangles.end(), {a, bb, c});
    }
    auto coarse = std::make_shared<Mesh>();
    coarse->name = mesh.name + " (shadow)";
    coarse->SetVertices(std::move(centres));
    coarse->SetTriangles(std::move(triangles));
    return coarse;
}

const GpuMeshes::Entry& ShadowProxies::Get(const std::shared_ptr<const Mesh>& mesh,
                                           GpuMeshes& meshes) {
    if (mesh->vertexCount() <= kMostVertices) return meshes.Get(mesh);
    Proxy& p = proxies_[mesh->id()];
    const Mesh::Versions& now = mesh->versions();
    // A new entry has no copy yet, so the null check builds it whatever the versions are.
    if (!p.coarse || p.vertices != now.vertices || p.indices != now.indices) {
        p.source = mesh;
        p.vertices = now.vertices;
        p.indices = now.indices;
        p.coarse = Cluster(*mesh, kCells);
    }
    return meshes.Get(p.coarse);
}

void ShadowProxies::Sweep() {
    // erase returns the following iterator, so the loop must not advance again after it.
    for (auto it = proxies_.begin(); it != proxies_.end();)
        it = it->second.source.expired() ? proxies_.erase(it) : std::next(it);
}

}  // namespace engine
