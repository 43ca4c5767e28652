#include "platform/graphics/MeshShading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

bool HasUVs(const ShadingInput& in) {
    return in.uvs.size() == in.positions.size();
}

std::vector<int> AllOf(size_t count) {
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// The four steps below are the only arithmetic of shading. The whole surface and a region
// of it both go through them, with the faces and vertices to do as data, so that each
// vertex sees the same operations in the same order either way. Kept out of line and
// uncloned, so that no caller gets a differently compiled copy.
#if defined(__clang__)
#define SHADING_STEP [[gnu::noinline]]
#else
#define SHADING_STEP [[gnu::noinline, gnu::noclone]]
#endif

// Each listed face adds its area-weighted normal to those of its corners that are marked.
SHADING_STEP void AddFaceNormals(const ShadingInput& in, std::span<const int> faces,
                                 const uint8_t* marked, Vector3* sums) {
    const int* tri = in.triangles.data();
    const Vector3* p = in.positions.data();
    for (int f : faces) {
        const int a = tri[3 * f], b = tri[3 * f + 1], c = tri[3 * f + 2];
        // Clockwise triangles face the viewer in a left-handed space.
        const Vector3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (marked[a]) sums[a] += n;
        if (marked[b]) sums[b] += n;
        if (marked[c]) sums[c] += n;
    }
}

SHADING_STEP void FinishNormals(std::span<const int> vertices, Vector3* normals) {
    for (int v : vertices)
        normals[v] = Normalized(normals[v]);
}

// Each listed face adds its uv directions (tangent and bitangent) to its marked corners.
SHADING_STEP void AddFaceTangents(const ShadingInput& in, std::span<const int> faces,
                                  const uint8_t* marked, Vector3* tangents, Vector3* bitangents) {
    const int* tri = in.triangles.data();
    const Vector3* p = in.positions.data();
    const Vector2* uv = in.uvs.data();
    for (int f : faces) {
        const int a = tri[3 * f], b = tri[3 * f + 1], c = tri[3 * f + 2];
        const Vector3 e1 = p[b] - p[a], e2 = p[c] - p[a];
        const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
        if (marked[a]) tangents[a] += t, bitangents[a] += bt;
        if (marked[b]) tangents[b] += t, bitangents[b] += bt;
        if (marked[c]) tangents[c] += t, bitangents[c] += bt;
    }
}

SHADING_STEP void FinishTangents(std::span<const int> vertices, std::span<const Vector3> normals,
                                 const Vector3* tangents, const Vector3* bitangents, Vector4* out) {
    for (int v : vertices) {
        const Vector3 n = static_cast<size_t>(v) < normals.size() ? normals[v] : Vector3{0, 0, 0};
        // Gram-Schmidt against the normal.
        const Vector3 t = Normalized(tangents[v] - n * glm::dot(n, tangents[v]));
        if (t == Vector3{0, 0, 0}) {
            out[v] = Vector4{1, 0, 0, 1};
            continue;
        }
        const float w = glm::dot(glm::cross(n, t), bitangents[v]) < 0 ? -1.0f : 1.0f;
        out[v] = Vector4(t, w);
    }
}

}  // namespace

VertexFaces::VertexFaces(std::span<const int> triangles, int vertexCount)
    : start_(static_cast<size_t>(vertexCount) + 1, 0) {
    const size_t corners = triangles.size() / 3 * 3;
    for (size_t i = 0; i < corners; ++i)
        ++start_[triangles[i] + 1];
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    faces_.resize(corners);
    std::vector<int> next(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < corners; ++i)
        faces_[next[triangles[i]]++] = static_cast<int>(i / 3);
}

void MeshShading::AllNormals(const ShadingInput& in, std::vector<Vector3>& normals) {
    const size_t n = in.positions.size();
    normals.assign(n, Vector3{0, 0, 0});
    const std::vector<uint8_t> all(n, 1);
    AddFaceNormals(in, AllOf(in.triangles.size() / 3), all.data(), normals.data());
    FinishNormals(AllOf(n), normals.data());
}

void MeshShading::AllTangents(const ShadingInput& in, std::span<const Vector3> normals,
                              std::vector<Vector4>& tangents) {
    const size_t n = in.positions.size();
    tangents.assign(n, Vector4{1, 0, 0, 1});
    if (!HasUVs(in)) return;
    std::vector<Vector3> sums(n, Vector3{0, 0, 0}), bitangentSums(n, Vector3{0, 0, 0});
    const std::vector<uint8_t> all(n, 1);
    AddFaceTangents(in, AllOf(in.triangles.size() / 3), all.data(), sums.data(),
                    bitangentSums.data());
    FinishTangents(AllOf(n), normals, sums.data(), bitangentSums.data(), tangents.data());
}

MeshShading::MeshShading(std::shared_ptr<const VertexFaces> vertexFaces)
    : vertexFaces_(std::move(vertexFaces)) {}

void MeshShading::UpdateNormals(const ShadingInput& in, std::span<const int> moved,
                                std::vector<Vector3>& normals) {
    if (moved.empty()) return;
    const std::span<const int> region = FindRegion(in, moved);
    for (int v : region)
        normals[v] = Vector3{0, 0, 0};
    AddFaceNormals(in, regionFaces_, inRegion_.data(), normals.data());
    FinishNormals(region, normals.data());
}

void MeshShading::UpdateTangents(const ShadingInput& in, std::span<const int> moved,
                                 std::span<const Vector3> normals, std::vector<Vector4>& tangents) {
    // Without uvs every tangent is (1, 0, 0, 1), wherever the vertices are.
    if (moved.empty() || !HasUVs(in)) return;
    const size_t n = in.positions.size();
    tangentSums_.resize(n);
    bitangentSums_.resize(n);
    const std::span<const int> region = FindRegion(in, moved);
    for (int v : region) {
        tangentSums_[v] = Vector3{0, 0, 0};
        bitangentSums_[v] = Vector3{0, 0, 0};
    }
    AddFaceTangents(in, regionFaces_, inRegion_.data(), tangentSums_.data(), bitangentSums_.data());
    FinishTangents(region, normals, tangentSums_.data(), bitangentSums_.data(), tangents.data());
}

std::span<const int> MeshShading::FindRegion(const ShadingInput& in, std::span<const int> moved) {
    // Normals and then tangents usually follow the same moves: the region is found once.
    if (!std::ranges::equal(moved, regionOf_)) {
        for (size_t i = 0; i < regionCount_; ++i)
            inRegion_[regionVertices_[i]] = 0;
        regionOf_.assign(moved.begin(), moved.end());
        const VertexFaces& around = *vertexFaces_;
        const int* tri = in.triangles.data();
        const size_t n = in.positions.size();
        inRegion_.resize(n, 0);
        regionVertices_.resize(n + 1);
        faceBits_.resize((in.triangles.size() / 3 + 63) / 64, 0);
        // A moved vertex changes its faces, and so the sums of every corner of them. Each
        // corner is written down and counted only the first time, without a branch to
        // mispredict.
        size_t count = 0;
        for (int m : moved)
            for (int f : around.of(m))
                for (int k = 0; k < 3; ++k) {
                    const int v = tri[3 * f + k];
                    regionVertices_[count] = v;
                    count += inRegion_[v] ^ 1;
                    inRegion_[v] = 1;
                }
        regionCount_ = count;
        // Those corners' sums take in all of their faces, moved or not.
        for (size_t i = 0; i < count; ++i)
            for (int f : around.of(regionVertices_[i]))
                faceBits_[f >> 6] |= uint64_t{1} << (f & 63);
        regionFaces_.clear();
        for (size_t w = 0; w < faceBits_.size(); ++w) {
            for (uint64_t bits = faceBits_[w]; bits != 0; bits &= bits - 1)
                regionFaces_.push_back(static_cast<int>(w * 64 + std::countr_zero(bits)));
            faceBits_[w] = 0;
        }
    }
    return {regionVertices_.data(), regionCount_};
}

}  // namespace engine
