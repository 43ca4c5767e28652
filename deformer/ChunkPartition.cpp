#include "deformer/ChunkPartition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace MeshDeformer {

namespace {

using engine::Vector3;

// How many vertices a pass handles between two looks at the cancel flag.
constexpr int kCancelCheckEvery = 8192;

// A chunk box with its faces worked out the way a containment test computes them.
struct Box {
    Vector3 center;
    Vector3 extents;
    Vector3 lo;
    Vector3 hi;
    Box(const Vector3& c, const Vector3& e) : center(c), extents(e), lo(c - e), hi(c + e) {}
};

// The axis a box is split along (the longest; ties go to x, then y) and its length there.
struct SplitAxis {
    int axis;
    float length;
};

SplitAxis SplitAxisOf(const Box& box) {
    const Vector3 size = box.extents * 2.0f;
    int axis = 0;
    if (std::fabs(size.y) > std::fabs(size[axis])) axis = 1;
    if (std::fabs(size.z) > std::fabs(size[axis])) axis = 2;
    return {axis, size[axis]};
}

// A stretch of chunk members in one index buffer; a reversed one holds them last first.
struct Slice {
    int begin;
    int end;
    int buffer;
    bool reversed;
    int count() const { return end - begin; }
};

// Per axis: whether every member of a chunk is known to lie between its box's faces there.
using Inside = std::array<bool, 3>;

class Partitioner {
public:
    Partitioner(const float* const* coords, int* const* indexes, int maxVerts, float minSplit,
                const std::function<bool()>& cancelled, std::vector<DeformChunk>& out)
        : coords_(coords),
          indexes_(indexes),
          maxVerts_(maxVerts),
          minSplit_(minSplit),
          cancelled_(cancelled),
          out_(out) {}

    bool Cancelled() const { return cancelled_(); }

    // Whether a chunk of `count` members in `box` is replaced by split leaves.
    bool Splits(const Box& box, int count) const {
        if (count <= 0 || count <= maxVerts_) return false;
        const float length = SplitAxisOf(box).length;
        return length > minSplit_ && !std::isinf(length);
    }

    void Emit(const Box& box, const Slice& slice) {
        DeformChunk& chunk = out_.emplace_back();
        chunk.chunkBounds.center = box.center;
        chunk.chunkBounds.extents = box.extents;
        const int* members = indexes_[slice.buffer];
        if (slice.reversed) {
            chunk.vertexIndexes.assign(std::reverse_iterator(members + slice.end),
                                       std::reverse_iterator(members + slice.begin));
        } else {
            chunk.vertexIndexes.assign(members + slice.begin, members + slice.end);
        }
    }

    // Replaces an over-full chunk by its two halves: A on the + side takes every member inside
    // its box, B the rest; the halves that are small enough come first (A, B), then A's
    // leaves, then B's. False when cancelled.
    bool Split(const Box& parent, const Slice& slice, const Inside& inside) {
        if (Cancelled()) return false;
        const auto [a, m] = SplitAxisOf(parent);
        Vector3 childSize = parent.extents * 2.0f;
        childSize[a] = m / 1.8f;
        const Vector3 childExtents = childSize * 0.5f;
        Vector3 centreA = parent.center;
        centreA[a] += m / 4;
        Vector3 centreB = centreA;
        centreB[a] -= m / 2;
        const Box boxA(centreA, childExtents);
        const Box boxB(centreB, childExtents);

        // A face of A needs testing only where the members are not already known to lie on
        // its inner side. Normally that is A's lower face on the split axis alone.
        std::array<bool, 3> testLo{}, testHi{};
        bool otherAxes = false;
        for (int k = 0; k < 3; ++k) {
            testLo[k] = !(inside[k] && boxA.lo[k] <= parent.lo[k]);
            testHi[k] = !(inside[k] && boxA.hi[k] >= parent.hi[k]);
            if (k != a && (testLo[k] || testHi[k])) otherAxes = true;
        }

        const int* src = indexes_[slice.buffer];
        int* dst = indexes_[1 - slice.buffer];
        int countA;
        if (otherAxes) {
            countA = Divide(slice, src, dst, [this, &boxA](int id) {
                const float x = coords_[0][id], y = coords_[1][id], z = coords_[2][id];
                return (x >= boxA.lo.x) & (x <= boxA.hi.x) & (y >= boxA.lo.y) & (y <= boxA.hi.y) &
                       (z >= boxA.lo.z) & (z <= boxA.hi.z);
            });
        } else if (testHi[a]) {
            const float* c = coords_[a];
            const float lo = testLo[a] ? boxA.lo[a] : -std::numeric_limits<float>::infinity();
            const float hi = boxA.hi[a];
            countA = Divide(slice, src, dst, [c, lo, hi](int id) {
                const float v = c[id];
                return (v >= lo) & (v <= hi);
            });
        } else {
            const float* c = coords_[a];
            const float lo = testLo[a] ? boxA.lo[a] : -std::numeric_limits<float>::infinity();
            countA = Divide(slice, src, dst, [c, lo](int id) { return c[id] >= lo; });
        }
        if (countA < 0) return false;

        // What is known of B's members: on each axis where B's box spans the parent's, they
        // stay inside; on the split axis, when only A's lower face was tested, B holds those
        // below it, which B's box reaches.
        Inside insideB{};
        for (int k = 0; k < 3; ++k) {
            insideB[k] = inside[k] && boxB.lo[k] <= parent.lo[k] && boxB.hi[k] >= parent.hi[k];
        }
        if (!otherAxes && !testHi[a]) {
            insideB[a] =
                insideB[a] || (inside[a] && boxB.lo[a] <= parent.lo[a] && boxB.hi[a] >= boxA.lo[a]);
        }

        const Slice sliceA{slice.begin, slice.begin + countA, 1 - slice.buffer, false};
        const Slice sliceB{slice.begin + countA, slice.end, 1 - slice.buffer, true};
        const bool splitA = Splits(boxA, sliceA.count());
        const bool splitB = Splits(boxB, sliceB.count());
        if (sliceA.count() > 0 && !splitA) Emit(boxA, sliceA);
        if (sliceB.count() > 0 && !splitB) Emit(boxB, sliceB);
        if (splitA && !Split(boxA, sliceA, Inside{true, true, true})) return false;
        if (splitB && !Split(boxB, sliceB, insideB)) return false;
        return true;
    }

private:
    // Moves the slice's members into the other buffer in their order: those inside A forward
    // from the slice's start, the others backward from its end. Returns how many went to A, or
    // -1 when cancelled.
    template <class InA>
    int Divide(const Slice& slice, const int* src, int* dst, InA inA) {
        int a = slice.begin;
        int b = slice.end - 1;
        for (int block = 0; block < slice.count(); block += kCancelCheckEvery) {
            if (Cancelled()) return -1;
            const int blockEnd = std::min(slice.count(), block + kCancelCheckEvery);
            if (slice.reversed) {
                for (int j = block; j < blockEnd; ++j) {
                    const int id = src[slice.end - 1 - j];
                    const bool in = inA(id);
                    dst[a] = id;
                    dst[b] = id;
                    a += in;
                    b -= !in;
                }
            } else {
                for (int j = block; j < blockEnd; ++j) {
                    const int id = src[slice.begin + j];
                    const bool in = inA(id);
                    dst[a] = id;
                    dst[b] = id;
                    a += in;
                    b -= !in;
                }
            }
        }
        return a - slice.begin;
    }

    const float* const* coords_;
    int* const* indexes_;
    int maxVerts_;
    float minSplit_;
    const std::function<bool()>& cancelled_;
    std::vector<DeformChunk>& out_;
};

}  // namespace

float ChunkPartition::MinSplitSize(const engine::Bounds& meshBounds) {
    const Vector3 edges = meshBounds.extents * 1.01f * 2.0f;
    return std::max({std::fabs(edges.x), std::fabs(edges.y), std::fabs(edges.z)}) *
           kMinSplitFraction;
}

std::optional<std::vector<DeformChunk>> ChunkPartition::Run(
    const Request& request, const std::function<bool()>& cancelled) {
    const int n = static_cast<int>(request.vertices.size());
    std::vector<DeformChunk> chunks;

    if (!request.useChunking) {
        DeformChunk& whole = chunks.emplace_back();
        whole.chunkBounds = request.baseMeshBounds;
        whole.vertexIndexes.resize(n);
        for (int i = 0; i < n; ++i)
            whole.vertexIndexes[i] = i;
        if (cancelled()) return std::nullopt;
        return chunks;
    }

    // The eight octants of the enlarged box, + side before - side, x outermost, z innermost.
    const Vector3 e = request.meshBounds.extents * 1.01f;
    const Vector3 c = request.meshBounds.center;
    std::vector<Box> octants;
    for (float sx : {1.0f, -1.0f}) {
        for (float sy : {1.0f, -1.0f}) {
            for (float sz : {1.0f, -1.0f}) {
                octants.emplace_back(c + Vector3(sx * e.x / 2, sy * e.y / 2, sz * e.z / 2),
                                     e / 2.0f);
            }
        }
    }

    for (auto& axis : coords_)
        axis.resize(n);
    for (auto& buffer : indexes_)
        buffer.resize(n);
    octantOf_.resize(n);

    // A vertex belongs to the first octant, in visiting order, whose box holds it; since the
    // octants are the combinations of one + or - interval per axis, that is the + interval
    // wherever it holds the coordinate, else the - one. A vertex in none is left out.
    const Vector3 loPlus = octants[0].lo, hiPlus = octants[0].hi;
    const Vector3 loMinus = octants[7].lo, hiMinus = octants[7].hi;
    std::array<int, 9> count{};
    for (int block = 0; block < n; block += kCancelCheckEvery) {
        if (cancelled()) return std::nullopt;
        const int blockEnd = std::min(n, block + kCancelCheckEvery);
        for (int i = block; i < blockEnd; ++i) {
            const Vector3 p = request.vertices[i];
            const bool px = (p.x >= loPlus.x) & (p.x <= hiPlus.x);
            const bool py = (p.y >= loPlus.y) & (p.y <= hiPlus.y);
            const bool pz = (p.z >= loPlus.z) & (p.z <= hiPlus.z);
            const bool mx = (p.x >= loMinus.x) & (p.x <= hiMinus.x);
            const bool my = (p.y >= loMinus.y) & (p.y <= hiMinus.y);
            const bool mz = (p.z >= loMinus.z) & (p.z <= hiMinus.z);
            const bool held = (px | mx) & (py | my) & (pz | mz);
            const int octant = (!px) * 4 + (!py) * 2 + (!pz);
            const std::uint8_t code = held ? static_cast<std::uint8_t>(octant) : 8;
            octantOf_[i] = code;
            ++count[code];
            coords_[0][i] = p.x;
            coords_[1][i] = p.y;
            coords_[2][i] = p.z;
        }
    }
    std::array<int, 9> start{};
    for (int o = 1; o < 9; ++o)
        start[o] = start[o - 1] + count[o - 1];
    std::array<int, 9> next = start;
    int* first = indexes_[0].data();
    for (int i = 0; i < n; ++i)
        first[next[octantOf_[i]]++] = i;

    const float* coords[3] = {coords_[0].data(), coords_[1].data(), coords_[2].data()};
    int* indexes[2] = {indexes_[0].data(), indexes_[1].data()};
    const int maxVerts = request.maxVertsPerChunk;
    chunks.reserve(8 + 2 * static_cast<size_t>(n) / static_cast<size_t>(std::max(1, maxVerts)));
    Partitioner partitioner(coords, indexes, maxVerts, MinSplitSize(request.meshBounds), cancelled,
                            chunks);

    // Octants small enough first, in octant order, then the leaves of the over-full ones.
    for (int o = 0; o < 8; ++o) {
        const Slice slice{start[o], start[o] + count[o], 0, false};
        if (slice.count() > 0 && !partitioner.Splits(octants[o], slice.count())) {
            partitioner.Emit(octants[o], slice);
        }
    }
    for (int o = 0; o < 8; ++o) {
        const Slice slice{start[o], start[o] + count[o], 0, false};
        if (partitioner.Splits(octants[o], slice.count()) &&
            !partitioner.Split(octants[o], slice, Inside{true, true, true})) {
            return std::nullopt;
        }
    }
    if (cancelled()) return std::nullopt;
    return chunks;
}

}  // namespace MeshDeformer
