#include "platform/graphics/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/graphics/MeshShading.h"

namespace engine {
namespace {

uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Indices per primitive; 0 for a topology the engine does not know.
int PrimitiveSize(MeshTopology topology) {
    switch (topology) {
        case MeshTopology::Triangles:
            return 3;
        case MeshTopology::Quads:
            return 4;
        case MeshTopology::Lines:
            return 2;
        case MeshTopology::LineStrip:
        case MeshTopology::Points:
            return 1;
    }
    return 0;
}

// Calls moved(i) for every vertex whose position differs from the current one, bit for bit:
// a vertex moved from 0 to -0 has moved too (it can change the sign of a normal). Blocks of
// vertices are compared whole first, as a dent leaves most of them alone.
template <class Moved>
void ForEachMoved(std::span<const Vector3> next, std::span<const Vector3> current, Moved moved) {
    constexpr size_t kBlock = 64;
    for (size_t start = 0; start < next.size(); start += kBlock) {
        const size_t count = std::min(kBlock, next.size() - start);
        if (std::memcmp(&next[start], &current[start], count * sizeof(Vector3)) == 0) continue;
        for (size_t i = start; i < start + count; ++i)
            if (std::memcmp(&next[i], &current[i], sizeof(Vector3)) != 0) moved(i);
    }
}

float Lower(float v, float lo) {
    return v < lo ? v : lo;
}
float Higher(float v, float hi) {
    return v > hi ? v : hi;
}

// The box of the positions, as one run of floats: lo[k] and hi[k] gather the floats k, k + 12,
// k + 24 ... (k % 3 is the axis), so that no comparison waits for the one before, four
// vertices to a step of the vector unit where there is one.
Bounds BoundsOf(std::span<const Vector3> vertices) {
    Bounds box;
    if (vertices.empty()) return box;
    constexpr size_t kLanes = 12;
    const float* f = &vertices[0].x;
    const size_t count = vertices.size() * 3;
    alignas(16) float lo[kLanes], hi[kLanes];
    for (size_t k = 0; k < kLanes; ++k)
        lo[k] = hi[k] = f[k % 3];
    size_t i = 0;
#if defined(__SSE__)
    // _mm_min_ps(v, l) is v < l ? v : l, as Lower; _mm_max_ps(v, h) as Higher.
    __m128 l0 = _mm_load_ps(lo), l1 = _mm_load_ps(lo + 4), l2 = _mm_load_ps(lo + 8);
    __m128 h0 = l0, h1 = l1, h2 = l2;
    for (; i + kLanes <= count; i += kLanes) {
        const __m128 v0 = _mm_loadu_ps(f + i), v1 = _mm_loadu_ps(f + i + 4),
                     v2 = _mm_loadu_ps(f + i + 8);
        l0 = _mm_min_ps(v0, l0), h0 = _mm_max_ps(v0, h0);
        l1 = _mm_min_ps(v1, l1), h1 = _mm_max_ps(v1, h1);
        l2 = _mm_min_ps(v2, l2), h2 = _mm_max_ps(v2, h2);
    }
    _mm_store_ps(lo, l0), _mm_store_ps(lo + 4, l1), _mm_store_ps(lo + 8, l2);
    _mm_store_ps(hi, h0), _mm_store_ps(hi + 4, h1), _mm_store_ps(hi + 8, h2);
#endif
    for (; i + kLanes <= count; i += kLanes)
        for (size_t k = 0; k < kLanes; ++k) {
            lo[k] = Lower(f[i + k], lo[k]);
            hi[k] = Higher(f[i + k], hi[k]);
        }
    for (; i < count; ++i) {
        lo[i % 3] = Lower(f[i], lo[i % 3]);
        hi[i % 3] = Higher(f[i], hi[i % 3]);
    }
    for (size_t k = 3; k < kLanes; ++k) {
        lo[k % 3] = Lower(lo[k], lo[k % 3]);
        hi[k % 3] = Higher(hi[k], hi[k % 3]);
    }
    box.SetMinMax({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
    return box;
}

// The settings of a sub-mesh, without what the mesh works out of them.
bool SameSettings(const SubMeshDescriptor& a, const SubMeshDescriptor& b) {
    return a.indexStart == b.indexStart && a.indexCount == b.indexCount &&
           a.topology == b.topology && a.baseVertex == b.baseVertex;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& o) : id_(NextMeshId()) {
    *this = o;
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices_ = o.vertices_;
    normals_ = o.normals_;
    tangents_ = o.tangents_;
    uv_ = o.uv_;
    indices_ = o.indices_;
    subMeshes_ = o.subMeshes_;
    faces_ = o.faces_;
    facesAreIndices_ = o.facesAreIndices_;
    maxVertex_ = o.maxVertex_;
    bounds_ = o.bounds_;
    boundsCurrent_ = o.boundsCurrent_;
    dynamic_ = o.dynamic_;
    normalState_ = o.normalState_;
    tangentState_ = o.tangentState_;
    // The faces around each vertex are the same data: shared. Scratch space is not.
    shading_ = o.shading_ ? std::make_unique<MeshShading>(o.shading_->vertexFaces()) : nullptr;
    TouchAll();
    return *this;
}

void Mesh::TouchAll() {
    Touch();
    ++versions_.vertices;
    ++versions_.normals;
    ++versions_.uv;
    ++versions_.indices;
}

Mesh::~Mesh() = default;

// ---- positions and what follows them -------------------------------------------------------

void Mesh::CheckVertexCount(size_t count) const {
    if (static_cast<long long>(count) > maxVertex_) return;
    throw std::invalid_argument("mesh " + name + ": " + std::to_string(count) +
                                " vertices, but its indices use vertex " +
                                std::to_string(maxVertex_));
}

bool Mesh::TracksMoves(size_t count) const {
    return dynamic_ && count == vertices_.size() &&
           (normalState_.recalculated || tangentState_.recalculated);
}

void Mesh::NoteMoved(int vertex) {
    for (Derived* d : {&normalState_, &tangentState_})
        if (d->recalculated) d->moved.push_back(vertex);
}

void Mesh::EndMoves() {
    // Past a quarter of the mesh, recalculating everything costs about the same.
    for (Derived* d : {&normalState_, &tangentState_})
        if (d->moved.size() > vertices_.size() / 4) d->Forget();
}

void Mesh::PositionsReplaced(size_t count) {
    if (count != vertices_.size()) shading_.reset();  // its faces were of other vertices
    normalState_.Forget();
    tangentState_.Forget();
}

void Mesh::SetVertices(const std::vector<Vector3>& v) {
    CheckVertexCount(v.size());
    if (TracksMoves(v.size())) {
        // Only what moved is written.
        ForEachMoved(v, vertices_, [&](size_t i) {
            vertices_[i] = v[i];
            NoteMoved(static_cast<int>(i));
        });
        EndMoves();
    } else {
        PositionsReplaced(v.size());
        vertices_ = v;
    }
    boundsCurrent_ = false;
    Touch();
    ++versions_.vertices;
}

void Mesh::SetVertices(std::vector<Vector3>&& v) {
    CheckVertexCount(v.size());
    if (TracksMoves(v.size())) {
        ForEachMoved(v, vertices_, [&](size_t i) { NoteMoved(static_cast<int>(i)); });
        EndMoves();
    } else {
        PositionsReplaced(v.size());
    }
    vertices_ = std::move(v);
    boundsCurrent_ = false;
    Touch();
    ++versions_.vertices;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    ++versions_.normals;
    normalState_.Forget();
    tangentState_.Forget();  // they were made perpendicular to the old normals
}

void Mesh::SetTangents(std::vector<Vector4> t) {
    tangents_ = std::move(t);
    tangentState_.Forget();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++versions_.uv;
    tangentState_.Forget();
}

// ---- indices and sub-meshes ----------------------------------------------------------------

namespace {
// The lowest and highest of `count` indices ({0, -1} for none), in a loop the compiler turns
// into vector code: no branch, no iterator to return. Whole-vector minimum and maximum of
// 32-bit numbers need SSE4.1, so the loop is built for AVX2 as well and taken where the
// processor has it (asked at run time: resolving at load time is no place for instrumented
// code).
inline std::pair<int, int> RangeOf(const int* at, size_t count) {
    int lo = at[0], hi = at[0];
    for (size_t i = 0; i < count; ++i) {
        const int v = at[i];  // by value: std::min's reference would be a branch
        lo = lo < v ? lo : v;
        hi = hi > v ? hi : v;
    }
    return {lo, hi};
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) std::pair<int, int> RangeOfWide(const int* at, size_t count) {
    return RangeOf(at, count);
}
#endif

std::pair<int, int> IndexRange(const int* at, size_t count) {
    if (count == 0) return {0, -1};
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return RangeOfWide(at, count);
#endif
    return RangeOf(at, count);
}
}  // namespace

void Mesh::Validate(const std::vector<int>& indices, std::vector<SubMeshDescriptor>& subMeshes,
                    int& maxVertex) const {
    const int n = vertexCount();
    // Passes without branches find the ranges; only a mesh that fails looks for the culprit.
    auto [lo, hi] = IndexRange(indices.data(), indices.size());
    if (lo < 0 || hi >= n) {
        const int bad =
            *std::find_if(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; });
        throw std::invalid_argument("mesh " + name + ": index " + std::to_string(bad) +
                                    " outside " + std::to_string(n) + " vertices");
    }
    maxVertex = hi;
    for (size_t k = 0; k < subMeshes.size(); ++k) {
        SubMeshDescriptor& d = subMeshes[k];
        const std::string which = "mesh " + name + ": sub-mesh " + std::to_string(k);
        if (d.indexStart < 0 || d.indexCount < 0 ||
            static_cast<long long>(d.indexStart) + d.indexCount >
                static_cast<long long>(indices.size()))
            throw std::invalid_argument(which + ": range outside the indices");
        const int size = PrimitiveSize(d.topology);
        if (size == 0) throw std::invalid_argument(which + ": unknown topology");
        if (d.indexCount % size != 0)
            throw std::invalid_argument(which + ": index count is not a multiple of " +
                                        std::to_string(size));
        if (d.baseVertex < 0) throw std::invalid_argument(which + ": negative base vertex");
        d.firstVertex = d.vertexCount = 0;
        if (d.indexCount == 0) continue;
        const auto [first, last] =
            IndexRange(indices.data() + d.indexStart, static_cast<size_t>(d.indexCount));
        if (static_cast<long long>(last) + d.baseVertex >= n)
            throw std::invalid_argument(which + ": index " + std::to_string(last) + " from base " +
                                        std::to_string(d.baseVertex) + " outside " +
                                        std::to_string(n) + " vertices");
        d.firstVertex = first + d.baseVertex;
        d.vertexCount = last - first + 1;
        maxVertex = std::max(maxVertex, last + d.baseVertex);
    }
}

void Mesh::SetIndices(std::vector<int> indices, std::vector<SubMeshDescriptor> subMeshes) {
    const bool same =
        indices == indices_ && subMeshes.size() == subMeshes_.size() &&
        std::equal(subMeshes.begin(), subMeshes.end(), subMeshes_.begin(), SameSettings);
    if (!same) {
        int maxVertex = -1;
        Validate(indices, subMeshes, maxVertex);
        indices_ = std::move(indices);
        subMeshes_ = std::move(subMeshes);
        maxVertex_ = maxVertex;
        MakeFaces();
        shading_.reset();
        normalState_.Forget();
        tangentState_.Forget();
        boundsCurrent_ = false;
        ++versions_.indices;
    }
    Touch();
    RecalculateBounds();
}

void Mesh::MakeFaces() {
    faces_.clear();
    size_t covered = 0;
    facesAreIndices_ = true;
    for (const SubMeshDescriptor& d : subMeshes_) {
        facesAreIndices_ = facesAreIndices_ && d.topology == MeshTopology::Triangles &&
                           d.baseVertex == 0 && static_cast<size_t>(d.indexStart) == covered;
        covered += d.indexCount;
    }
    facesAreIndices_ = facesAreIndices_ && covered == indices_.size();
    if (facesAreIndices_) return;
    for (const SubMeshDescriptor& d : subMeshes_) {
        const int* at = indices_.data() + d.indexStart;
        const int base = d.baseVertex;
        if (d.topology == MeshTopology::Triangles) {
            for (int i = 0; i < d.indexCount; ++i)
                faces_.push_back(at[i] + base);
        } else if (d.topology == MeshTopology::Quads) {
            for (int i = 0; i < d.indexCount; i += 4)
                faces_.insert(faces_.end(), {at[i] + base, at[i + 1] + base, at[i + 2] + base,
                                             at[i] + base, at[i + 2] + base, at[i + 3] + base});
        }
    }
}

std::span<const int> Mesh::surfaceTriangles() const {
    return facesAreIndices_ ? std::span<const int>(indices_) : std::span<const int>(faces_);
}

void Mesh::SetTriangles(std::vector<int> indices) {
    const int count = static_cast<int>(indices.size());
    SetIndices(std::move(indices), {SubMeshDescriptor{0, count}});
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    const SubMeshDescriptor& d = GetSubMesh(subMesh);
    std::vector<int> all = indices_;
    all.erase(all.begin() + d.indexStart, all.begin() + d.indexStart + d.indexCount);
    all.insert(all.begin() + d.indexStart, indices.begin(), indices.end());
    std::vector<SubMeshDescriptor> subs = subMeshes_;
    const int delta = static_cast<int>(indices.size()) - d.indexCount;
    subs[subMesh] = SubMeshDescriptor{d.indexStart, static_cast<int>(indices.size())};
    for (int i = subMesh + 1; i < subMeshCount(); ++i)
        subs[i].indexStart += delta;
    SetIndices(std::move(all), std::move(subs));
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    const SubMeshDescriptor& d = GetSubMesh(subMesh);
    std::vector<int> out(indices_.begin() + d.indexStart,
                         indices_.begin() + d.indexStart + d.indexCount);
    for (int& i : out)
        i += d.baseVertex;
    return out;
}

void Mesh::SetSubMeshCount(int count) {
    // New sub-meshes are empty ranges at the end; dropped ones leave the index list as it is.
    std::vector<SubMeshDescriptor> subs = subMeshes_;
    subs.resize(std::max(0, count), SubMeshDescriptor{static_cast<int>(indices_.size()), 0});
    SetIndices(indices_, std::move(subs));
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount())
        throw std::out_of_range("mesh " + name + ": no sub-mesh " + std::to_string(index));
    return subMeshes_[index];
}

// ---- what is worked out from the data ------------------------------------------------------

void Mesh::RecalculateBounds() {
    if (boundsCurrent_) return;  // nothing it reads has changed since
    bounds_ = BoundsOf(vertices_);
    const int n = vertexCount();
    for (SubMeshDescriptor& d : subMeshes_) {
        if (d.firstVertex == 0 && d.vertexCount == n)
            d.bounds = bounds_;
        else
            d.bounds = BoundsOf(std::span(vertices_).subspan(d.firstVertex, d.vertexCount));
    }
    boundsCurrent_ = true;
}

ShadingInput Mesh::ShadingData() const {
    return {surfaceTriangles(), vertices_, uv_};
}

MeshShading& Mesh::Shading() {
    if (!shading_)
        shading_ = std::make_unique<MeshShading>(
            std::make_shared<const VertexFaces>(surfaceTriangles(), vertexCount()));
    return *shading_;
}

void Mesh::RecalculateNormals() {
    if (dynamic_ && normalState_.recalculated && normals_.size() == vertices_.size()) {
        Shading().UpdateNormals(ShadingData(), normalState_.moved, normals_);
    } else {
        MeshShading::AllNormals(ShadingData(), normals_);
        tangentState_.Forget();  // the normals they were made with may all have changed
    }
    normalState_.recalculated = true;
    normalState_.moved.clear();
    ++versions_.normals;
}

void Mesh::RecalculateTangents() {
    if (dynamic_ && tangentState_.recalculated && tangents_.size() == vertices_.size())
        Shading().UpdateTangents(ShadingData(), tangentState_.moved, normals_, tangents_);
    else
        MeshShading::AllTangents(ShadingData(), normals_, tangents_);
    tangentState_.recalculated = true;
    // Where the normals are still to follow moved vertices, these tangents will be too.
    tangentState_.moved = normalState_.moved;
}

void Mesh::MarkDynamic() {
    dynamic_ = true;
    Shading();  // the faces around each vertex, found now rather than at the first change
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    indices_.clear();
    subMeshes_.clear();
    faces_.clear();
    facesAreIndices_ = true;
    maxVertex_ = -1;
    bounds_ = Bounds();
    boundsCurrent_ = true;
    shading_.reset();
    normalState_.Forget();
    tangentState_.Forget();
    TouchAll();
}

}  // namespace engine
