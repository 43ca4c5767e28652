#include "platform/graphics/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name),
      id_(NextMeshId()),
      vertices_(o.vertices_),
      normals_(o.normals_),
      tangents_(o.tangents_),
      uv_(o.uv_),
      indices_(o.indices_),
      subMeshes_(o.subMeshes_),
      bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices_ = o.vertices_;
    normals_ = o.normals_;
    tangents_ = o.tangents_;
    uv_ = o.uv_;
    indices_ = o.indices_;
    subMeshes_ = o.subMeshes_;
    bounds_ = o.bounds_;
    Touch();
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
void Mesh::SetTangents(std::vector<Vector4> t) { tangents_ = std::move(t); }
void Mesh::SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); }

void Mesh::Check(const std::vector<int>& indices) const {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh " + name + ": index count is not a multiple of 3");
    const int n = vertexCount();
    for (int i : indices)
        if (i < 0 || i >= n)
            throw std::invalid_argument("mesh " + name + ": index " + std::to_string(i) +
                                        " outside " + std::to_string(n) + " vertices");
}

void Mesh::SetTriangles(std::vector<int> indices) {
    Check(indices);
    subMeshes_ = {SubMeshDescriptor{0, static_cast<int>(indices.size())}};
    indices_ = std::move(indices);
    Touch();
    RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("mesh " + name + ": no sub-mesh " + std::to_string(subMesh));
    Check(indices);
    SubMeshDescriptor& d = subMeshes_[subMesh];
    const int delta = static_cast<int>(indices.size()) - d.indexCount;
    indices_.erase(indices_.begin() + d.indexStart, indices_.begin() + d.indexStart + d.indexCount);
    indices_.insert(indices_.begin() + d.indexStart, indices.begin(), indices.end());
    d.indexCount = static_cast<int>(indices.size());
    for (int i = subMesh + 1; i < subMeshCount(); ++i) subMeshes_[i].indexStart += delta;
    Touch();
    RecalculateBounds();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    const SubMeshDescriptor& d = GetSubMesh(subMesh);
    return {indices_.begin() + d.indexStart, indices_.begin() + d.indexStart + d.indexCount};
}

void Mesh::SetSubMeshCount(int count) {
    // New sub-meshes are empty ranges at the end; dropped ones leave the index list as it is.
    subMeshes_.resize(std::max(0, count), SubMeshDescriptor{static_cast<int>(indices_.size()), 0});
    Touch();
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount())
        throw std::out_of_range("mesh " + name + ": no sub-mesh " + std::to_string(index));
    return subMeshes_[index];
}

void Mesh::SetIndices(std::vector<int> indices, std::vector<SubMeshDescriptor> subMeshes) {
    Check(indices);
    for (auto& d : subMeshes)
        if (d.indexStart < 0 || d.indexCount < 0 ||
            d.indexStart + d.indexCount > static_cast<int>(indices.size()))
            throw std::invalid_argument("mesh " + name + ": sub-mesh range outside the indices");
    indices_ = std::move(indices);
    subMeshes_ = std::move(subMeshes);
    Touch();
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3{0, 0, 0});
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Clockwise triangles face the viewer in a left-handed space.
        const Vector3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (Vector3& v : n) v = Normalized(v);
    normals_ = std::move(n);
}

void Mesh::RecalculateTangents() {
    const size_t count = vertices_.size();
    std::vector<Vector3> tan(count, Vector3{0, 0, 0}), bitan(count, Vector3{0, 0, 0});
    const bool hasUV = uv_.size() == count;
    if (hasUV) {
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            const Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            const Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::abs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (int k : {a, b, c}) {
                tan[k] += t;
                bitan[k] += bt;
            }
        }
    }
    std::vector<Vector4> out(count, Vector4{1, 0, 0, 1});
    for (size_t i = 0; i < count; ++i) {
        const Vector3 n = i < normals_.size() ? normals_[i] : Vector3{0, 0, 0};
        Vector3 t = tan[i] - n * glm::dot(n, tan[i]);  // Gram-Schmidt against the normal
        t = Normalized(t);
        if (t == Vector3{0, 0, 0}) continue;
        const float w = glm::dot(glm::cross(n, t), bitan[i]) < 0 ? -1.0f : 1.0f;
        out[i] = Vector4(t, w);
    }
    tangents_ = std::move(out);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    Touch();
}

}  // namespace engine
