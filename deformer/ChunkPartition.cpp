#include "deformer/ChunkPartition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CRUMPLE_X86 1
#endif

namespace MeshDeformer {

namespace {

using engine::Vector3;

// How many vertices a pass handles between two looks at the cancel flag.
constexpr int kCancelCheckEvery = 8192;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A chunk box with its faces worked out the way a containment test computes them.
struct Box {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 lo{0, 0, 0};
    Vector3 hi{0, 0, 0};
    Box() = default;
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

// The two halves of a box: A on the + side of the split axis, B on the - side, each 5/9 of
// the box along it.
struct Halves {
    Box a;
    Box b;
};

Halves Halve(const Box& parent) {
    const auto [a, m] = SplitAxisOf(parent);
    Vector3 childSize = parent.extents * 2.0f;
    childSize[a] = m / 1.8f;
    const Vector3 childExtents = childSize * 0.5f;
    Vector3 centreA = parent.center;
    centreA[a] += m / 4;
    Vector3 centreB = centreA;
    centreB[a] -= m / 2;
    return {Box(centreA, childExtents), Box(centreB, childExtents)};
}

// The members a pass sends to the front: lo <= p <= hi on every axis, faces included. An
// infinite face tests nothing; no member has a coordinate that is not a number.
struct Test {
    Vector3 lo;
    Vector3 hi;
};

// One column set: member indices and their x, y and z, by position.
struct View {
    int* index;
    float* axis[3];
};

// A stretch of chunk members in one column set. A reversed stretch holds its members last
// first.
struct Slice {
    int begin;
    int end;
    int set;
    bool reversed;
    int count() const { return end - begin; }
};

// Where a pass puts members: those passing the test forward from `inside` in one set, the
// others backward from `outside` in another.
struct Cursors {
    int inside;
    int outside;
};

// Appends one member to `a` (forward from `in`) when it passes, else to `b` (backward from
// `out`).
inline void Place(bool passes, int index, float x, float y, float z, const View& a, const View& b,
                  int& in, int& out) {
    const View& to = passes ? a : b;
    const int k = passes ? in : out;
    to.index[k] = index;
    to.axis[0][k] = x;
    to.axis[1][k] = y;
    to.axis[2][k] = z;
    in += passes;
    out -= !passes;
}

// Sorts the members at logical positions [first, last) of `slice` in `from`, in their order:
// those passing `test` to `a`, the others to `b`.
void SortOneByOne(const View& from, const Slice& slice, int first, int last, const Test& test,
                  const View& a, const View& b, Cursors& at) {
    int in = at.inside, out = at.outside;
    for (int j = first; j < last; ++j) {
        const int i = slice.reversed ? slice.end - 1 - j : slice.begin + j;
        const int index = from.index[i];
        const float x = from.axis[0][i], y = from.axis[1][i], z = from.axis[2][i];
        const bool passes = (x >= test.lo.x) & (x <= test.hi.x) & (y >= test.lo.y) &
                            (y <= test.hi.y) & (z >= test.lo.z) & (z <= test.hi.z);
        Place(passes, index, x, y, z, a, b, in, out);
    }
    at = {in, out};
}

// The faces of the first and last octant, axis by axis.
struct FirstPass {
    float loPlus[3], hiPlus[3], loMinus[3], hiMinus[3];
    bool InOctants(float x, float y, float z) const {
        auto on = [&](int k, float v) {
            return ((v >= loPlus[k]) & (v <= hiPlus[k])) | ((v >= loMinus[k]) & (v <= hiMinus[k]));
        };
        return on(0, x) & on(1, y) & on(2, z);
    }
};

// The first pass: reads the positions straight from the request, counts the vertices some
// octant holds and sorts them by the + side in x into `a` (forward from the inside cursor)
// and `b` (backward from the outside one). Returns the count.
int FirstPassOneByOne(const Vector3* vertices, int first, int last, const FirstPass& box,
                      const View& a, const View& b, Cursors& at) {
    int in = at.inside, out = at.outside;
    int held = 0;
    for (int v = first; v < last; ++v) {
        const float x = vertices[v].x, y = vertices[v].y, z = vertices[v].z;
        held += box.InOctants(x, y, z);
        const bool passes = (x >= box.loPlus[0]) & (x <= box.hiPlus[0]);
        Place(passes, v, x, y, z, a, b, in, out);
    }
    at = {in, out};
    return held;
}

#ifdef CRUMPLE_X86

// For each pattern of eight yes/no answers, the lanes that answered yes, lowest first.
struct PackTable {
    alignas(32) int lanes[256][8];
    constexpr PackTable() : lanes{} {
        for (int mask = 0; mask < 256; ++mask) {
            int n = 0;
            for (int lane = 0; lane < 8; ++lane) {
                if (mask & (1 << lane)) lanes[mask][n++] = lane;
            }
        }
    }
};
constexpr PackTable kPack;

// Each byte with its bits in the opposite order.
struct ByteReversal {
    unsigned char of[256];
    constexpr ByteReversal() : of{} {
        for (int v = 0; v < 256; ++v) {
            for (int bit = 0; bit < 8; ++bit) {
                if (v & (1 << bit)) of[v] |= static_cast<unsigned char>(1 << (7 - bit));
            }
        }
    }
};
constexpr ByteReversal kReversed;

// The same, eight members at a time. Passing members are packed into the low lanes and
// stored forward; the others are packed into the high lanes, last first, and stored
// backward. While eight or more members are left, the two cursors are at least eight apart,
// so no store reaches past the slice or over a member already placed.
__attribute__((target("avx2,popcnt"))) void SortEightAtATime(const View& from, const Slice& slice,
                                                             int first, int last, const Test& test,
                                                             const View& a, const View& b,
                                                             Cursors& at) {
    const __m256 loX = _mm256_set1_ps(test.lo.x), hiX = _mm256_set1_ps(test.hi.x);
    const __m256 loY = _mm256_set1_ps(test.lo.y), hiY = _mm256_set1_ps(test.hi.y);
    const __m256 loZ = _mm256_set1_ps(test.lo.z), hiZ = _mm256_set1_ps(test.hi.z);
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const int* fromIndex = from.index;
    const float *fromX = from.axis[0], *fromY = from.axis[1], *fromZ = from.axis[2];
    int* aIndex = a.index;
    float *aX = a.axis[0], *aY = a.axis[1], *aZ = a.axis[2];
    int* bIndex = b.index;
    float *bX = b.axis[0], *bY = b.axis[1], *bZ = b.axis[2];
    const bool reversed = slice.reversed;
    int in = at.inside, out = at.outside;
    int j = first;
    for (; j + 8 <= last; j += 8) {
        // Lane l holds logical position j + l, or j + 7 - l when the slice is reversed.
        const int i = reversed ? slice.end - j - 8 : slice.begin + j;
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fromIndex + i));
        const __m256 x = _mm256_loadu_ps(fromX + i);
        const __m256 y = _mm256_loadu_ps(fromY + i);
        const __m256 z = _mm256_loadu_ps(fromZ + i);
        const __m256 inX =
            _mm256_and_ps(_mm256_cmp_ps(x, loX, _CMP_GE_OQ), _mm256_cmp_ps(x, hiX, _CMP_LE_OQ));
        const __m256 inY =
            _mm256_and_ps(_mm256_cmp_ps(y, loY, _CMP_GE_OQ), _mm256_cmp_ps(y, hiY, _CMP_LE_OQ));
        const __m256 inZ =
            _mm256_and_ps(_mm256_cmp_ps(z, loZ, _CMP_GE_OQ), _mm256_cmp_ps(z, hiZ, _CMP_LE_OQ));
        int mask = _mm256_movemask_ps(_mm256_and_ps(_mm256_and_ps(inX, inY), inZ));
        if (reversed) mask = kReversed.of[mask];  // bit t: logical position j + t
        __m256i toA = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack.lanes[mask]));
        __m256i toB = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack.lanes[mask ^ 0xFF]));
        if (reversed) {
            toA = _mm256_sub_epi32(seven, toA);
            toB = _mm256_sub_epi32(seven, toB);
        }
        toB = _mm256_permutevar8x32_epi32(toB, reverse);  // B's first member in the top lane
        const int count = _mm_popcnt_u32(static_cast<unsigned>(mask));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(aIndex + in),
                            _mm256_permutevar8x32_epi32(index, toA));
        _mm256_storeu_ps(aX + in, _mm256_permutevar8x32_ps(x, toA));
        _mm256_storeu_ps(aY + in, _mm256_permutevar8x32_ps(y, toA));
        _mm256_storeu_ps(aZ + in, _mm256_permutevar8x32_ps(z, toA));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(bIndex + out - 7),
                            _mm256_permutevar8x32_epi32(index, toB));
        _mm256_storeu_ps(bX + out - 7, _mm256_permutevar8x32_ps(x, toB));
        _mm256_storeu_ps(bY + out - 7, _mm256_permutevar8x32_ps(y, toB));
        _mm256_storeu_ps(bZ + out - 7, _mm256_permutevar8x32_ps(z, toB));
        in += count;
        out -= 8 - count;
    }
    at = {in, out};
    SortOneByOne(from, slice, j, last, test, a, b, at);
}

// Lanes with lo <= v <= hi.
__attribute__((target("avx2"))) inline __m256 Within(__m256 v, __m256 lo, __m256 hi) {
    return _mm256_and_ps(_mm256_cmp_ps(v, lo, _CMP_GE_OQ), _mm256_cmp_ps(v, hi, _CMP_LE_OQ));
}

// The same, eight vertices at a time: three loads hold eight positions.
__attribute__((target("avx2,popcnt"))) int FirstPassEightAtATime(const Vector3* vertices, int first,
                                                                 int last, const FirstPass& box,
                                                                 const View& a, const View& b,
                                                                 Cursors& at) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    __m256 loPlus[3], hiPlus[3], loMinus[3], hiMinus[3];
    for (int k = 0; k < 3; ++k) {
        loPlus[k] = _mm256_set1_ps(box.loPlus[k]);
        hiPlus[k] = _mm256_set1_ps(box.hiPlus[k]);
        loMinus[k] = _mm256_set1_ps(box.loMinus[k]);
        hiMinus[k] = _mm256_set1_ps(box.hiMinus[k]);
    }
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int in = at.inside, out = at.outside;
    int held = 0;
    int v = first;
    for (; v + 8 <= last; v += 8) {
        // Shuffles turn the positions into columns.
        const float* p = reinterpret_cast<const float*>(vertices + v);
        const __m256 m03 =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 12), 1);
        const __m256 m14 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 4)),
                                                _mm_loadu_ps(p + 16), 1);
        const __m256 m25 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 8)),
                                                _mm_loadu_ps(p + 20), 1);
        const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
        const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
        const __m256 column[3] = {_mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0)),
                                  _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0)),
                                  _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1))};
        const __m256i index = _mm256_add_epi32(_mm256_set1_epi32(v), lanes);
        __m256 inside = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
        for (int k = 0; k < 3; ++k) {
            inside = _mm256_and_ps(inside, _mm256_or_ps(Within(column[k], loPlus[k], hiPlus[k]),
                                                        Within(column[k], loMinus[k], hiMinus[k])));
        }
        held += _mm_popcnt_u32(static_cast<unsigned>(_mm256_movemask_ps(inside)));
        const int mask = _mm256_movemask_ps(Within(column[0], loPlus[0], hiPlus[0]));
        const __m256i toA = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack.lanes[mask]));
        const __m256i toB = _mm256_permutevar8x32_epi32(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack.lanes[mask ^ 0xFF])), reverse);
        const int count = _mm_popcnt_u32(static_cast<unsigned>(mask));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a.index + in),
                            _mm256_permutevar8x32_epi32(index, toA));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b.index + out - 7),
                            _mm256_permutevar8x32_epi32(index, toB));
        for (int k = 0; k < 3; ++k) {
            _mm256_storeu_ps(a.axis[k] + in, _mm256_permutevar8x32_ps(column[k], toA));
            _mm256_storeu_ps(b.axis[k] + out - 7, _mm256_permutevar8x32_ps(column[k], toB));
        }
        in += count;
        out -= 8 - count;
    }
    at = {in, out};
    return held + FirstPassOneByOne(vertices, v, last, box, a, b, at);
}

bool HasEightWideUnit() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}

#endif

class Partitioner {
public:
    Partitioner(const std::array<View, 3>& sets, bool wide, int maxVerts, float minSplit,
                const std::function<bool()>& cancelled, std::vector<DeformChunk>& out)
        : sets_(sets),
          wide_(wide),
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
        const int* members = sets_[slice.set].index;
        if (slice.reversed) {
            chunk.vertexIndexes.assign(std::make_reverse_iterator(members + slice.end),
                                       std::make_reverse_iterator(members + slice.begin));
        } else {
            chunk.vertexIndexes.assign(members + slice.begin, members + slice.end);
        }
    }

    // Sends the members of `slice`, in their order, to the two sets it is not in, at its own
    // positions (no other live chunk uses them in any set): those passing `test` to the front,
    // the others after them. Returns the two parts, or nothing when cancelled.
    std::optional<std::array<Slice, 2>> Divide(const Slice& slice, const Test& test) {
        const int setA = (slice.set + 1) % 3;
        const int setB = (slice.set + 2) % 3;
        Cursors at{slice.begin, slice.end - 1};
        for (int first = 0; first < slice.count(); first += kCancelCheckEvery) {
            if (Cancelled()) return std::nullopt;
            const int last = std::min(slice.count(), first + kCancelCheckEvery);
#ifdef CRUMPLE_X86
            if (wide_) {
                SortEightAtATime(sets_[slice.set], slice, first, last, test, sets_[setA],
                                 sets_[setB], at);
                continue;
            }
#endif
            SortOneByOne(sets_[slice.set], slice, first, last, test, sets_[setA], sets_[setB], at);
        }
        return std::array<Slice, 2>{Slice{slice.begin, at.inside, setA, false},
                                    Slice{at.inside, slice.end, setB, true}};
    }

    // Replaces an over-full chunk by its two halves: A takes every member inside its box, B
    // the rest; the halves that are small enough come first (A, B), then A's leaves, then
    // B's. False when cancelled.
    bool Split(const Box& parent, const Slice& slice) {
        if (Cancelled()) return false;
        const auto [boxA, boxB] = Halve(parent);
        const auto parts = Divide(slice, Test{boxA.lo, boxA.hi});
        if (!parts) return false;
        const auto [sliceA, sliceB] = *parts;
        const bool splitA = Splits(boxA, sliceA.count());
        const bool splitB = Splits(boxB, sliceB.count());
        if (sliceA.count() > 0 && !splitA) Emit(boxA, sliceA);
        if (sliceB.count() > 0 && !splitB) Emit(boxB, sliceB);
        if (splitA && !Split(boxA, sliceA)) return false;
        if (splitB && !Split(boxB, sliceB)) return false;
        return true;
    }

private:
    const std::array<View, 3>& sets_;
    bool wide_;
    int maxVerts_;
    float minSplit_;
    const std::function<bool()>& cancelled_;
    std::vector<DeformChunk>& out_;
};

}  // namespace

ChunkPartition::ChunkPartition(Sorting sorting) : wide_(false) {
#ifdef CRUMPLE_X86
    wide_ = sorting == Sorting::Fastest && HasEightWideUnit();
#else
    (void)sorting;
#endif
}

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
    const Box& plus = octants[0];
    const Box& minus = octants[7];

    // Columns one after another, each 64 bytes further into the cache's sets than the one
    // before, so that a pass's twelve streams do not crowd the same sets.
    const size_t stride = (static_cast<size_t>(n) + 8 + 1023) / 1024 * 1024 + 16;
    indexes_.resize(3 * stride);
    coordinates_.resize(9 * stride);
    std::array<View, 3> sets;
    for (size_t s = 0; s < 3; ++s) {
        sets[s].index = indexes_.data() + s * stride;
        for (size_t k = 0; k < 3; ++k) {
            sets[s].axis[k] = coordinates_.data() + (3 * s + k) * stride;
        }
    }

    // The axes are named one by one: a vector indexed by a variable would pass through memory.
    const float loPlus[3] = {plus.lo.x, plus.lo.y, plus.lo.z};
    const float hiPlus[3] = {plus.hi.x, plus.hi.y, plus.hi.z};
    const float loMinus[3] = {minus.lo.x, minus.lo.y, minus.lo.z};
    const float hiMinus[3] = {minus.hi.x, minus.hi.y, minus.hi.z};
    // Usually the box holds every vertex: then the vertices go straight from the request into
    // the two sets of the x pass, + side forward, - side backward. Otherwise they are first
    // copied into the first set, leaving out those in no octant.
    const FirstPass firstPass{{loPlus[0], loPlus[1], loPlus[2]},
                              {hiPlus[0], hiPlus[1], hiPlus[2]},
                              {loMinus[0], loMinus[1], loMinus[2]},
                              {hiMinus[0], hiMinus[1], hiMinus[2]}};
    int held = 0;
    Cursors xSides{0, n - 1};
    for (int block = 0; block < n; block += kCancelCheckEvery) {
        if (cancelled()) return std::nullopt;
        const int blockEnd = std::min(n, block + kCancelCheckEvery);
#ifdef CRUMPLE_X86
        if (wide_) {
            held += FirstPassEightAtATime(request.vertices.data(), block, blockEnd, firstPass,
                                          sets[1], sets[2], xSides);
            continue;
        }
#endif
        held += FirstPassOneByOne(request.vertices.data(), block, blockEnd, firstPass, sets[1],
                                  sets[2], xSides);
    }
    const int plusX = xSides.inside;
    std::vector<Slice> parts;
    int firstAxis = 1;
    if (held == n) {
        parts = {Slice{0, plusX, 1, false}, Slice{plusX, n, 2, true}};
    } else {
        held = 0;
        for (int block = 0; block < n; block += kCancelCheckEvery) {
            if (cancelled()) return std::nullopt;
            const int blockEnd = std::min(n, block + kCancelCheckEvery);
            for (int v = block; v < blockEnd; ++v) {
                const Vector3& p = request.vertices[v];
                const float x = p.x, y = p.y, z = p.z;
                if (!firstPass.InOctants(x, y, z)) continue;
                sets[0].index[held] = v;
                sets[0].axis[0][held] = x;
                sets[0].axis[1][held] = y;
                sets[0].axis[2][held] = z;
                ++held;
            }
        }
        parts = {Slice{0, held, 0, false}};
        firstAxis = 0;
    }

    const int maxVerts = request.maxVertsPerChunk;
    chunks.reserve(8 + 2 * static_cast<size_t>(n) / static_cast<size_t>(std::max(1, maxVerts)));
    Partitioner partitioner(sets, wide_, maxVerts, MinSplitSize(request.meshBounds), cancelled,
                            chunks);

    // A vertex belongs to the first octant, in visiting order, whose box holds it. The
    // octants are the combinations of one + or - interval per axis, so that is the + interval
    // wherever it holds the coordinate, else the - one: three passes, x, y and z, each putting
    // the + side first.
    for (int k = firstAxis; k < 3; ++k) {
        Test plusSide{Vector3(-kInfinity), Vector3(kInfinity)};
        plusSide.lo[k] = loPlus[k];
        plusSide.hi[k] = hiPlus[k];
        std::vector<Slice> halves;
        for (const Slice& part : parts) {
            const auto divided = partitioner.Divide(part, plusSide);
            if (!divided) return std::nullopt;
            halves.push_back((*divided)[0]);
            halves.push_back((*divided)[1]);
        }
        parts = std::move(halves);
    }

    // Octants small enough first, in octant order, then the leaves of the over-full ones.
    for (int o = 0; o < 8; ++o) {
        if (parts[o].count() > 0 && !partitioner.Splits(octants[o], parts[o].count())) {
            partitioner.Emit(octants[o], parts[o]);
        }
    }
    for (int o = 0; o < 8; ++o) {
        if (partitioner.Splits(octants[o], parts[o].count()) &&
            !partitioner.Split(octants[o], parts[o])) {
            return std::nullopt;
        }
    }
    if (cancelled()) return std::nullopt;
    return chunks;
}

}  // namespace MeshDeformer
