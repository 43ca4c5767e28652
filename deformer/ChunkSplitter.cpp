#include "deformer/ChunkSplitter.h"

#include <algorithm>
#include <iterator>

#include "deformer/EightWide.h"

namespace MeshDeformer {

namespace {

using engine::Vector3;

// The members a pass sends to the front: lo <= p <= hi on every axis, faces included. An
// infinite face tests nothing; no member has a coordinate that is not a number.
struct Test {
    Vector3 lo;
    Vector3 hi;
};

// Where a pass puts members: those passing the test forward from `inside` in one set, the
// others backward from `outside` in another.
struct Cursors {
    int inside;
    int outside;
};

// Appends one member to `a` (forward from `in`) when it passes, else to `b` (backward from
// `out`).
inline void Place(bool passes, int index, float x, float y, float z, const ColumnSet& a,
                  const ColumnSet& b, int& in, int& out) {
    const ColumnSet& to = passes ? a : b;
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
void SortOneByOne(const ColumnSet& from, const Slice& slice, int first, int last, const Test& test,
                  const ColumnSet& a, const ColumnSet& b, Cursors& at) {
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

#ifdef CRUMPLE_X86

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
__attribute__((target("avx2,popcnt"))) void SortEightAtATime(const ColumnSet& from,
                                                             const Slice& slice, int first,
                                                             int last, const Test& test,
                                                             const ColumnSet& a, const ColumnSet& b,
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
        const __m256 inX = wide::Within(x, loX, hiX);
        const __m256 inY = wide::Within(y, loY, hiY);
        const __m256 inZ = wide::Within(z, loZ, hiZ);
        int mask = _mm256_movemask_ps(_mm256_and_ps(_mm256_and_ps(inX, inY), inZ));
        if (reversed) mask = kReversed.of[mask];  // bit t: logical position j + t
        __m256i toA = wide::Packing(mask);
        __m256i toB = wide::Packing(mask ^ 0xFF);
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

#endif

}  // namespace

void ChunkSplitter::Emit(const Box& box, const Slice& slice) {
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
// positions (no other live chunk uses them in any set): those inside `inside` to the front,
// the others after them. False when cancelled.
bool ChunkSplitter::Divide(const Slice& slice, const Box& inside, std::array<Slice, 2>& parts) {
    const Test test{inside.lo, inside.hi};
    const int setA = (slice.set + 1) % 3;
    const int setB = (slice.set + 2) % 3;
    Cursors at{slice.begin, slice.end - 1};
    for (int first = 0; first < slice.count(); first += kCancelCheckEvery) {
        if (cancelled_()) return false;
        const int last = std::min(slice.count(), first + kCancelCheckEvery);
#ifdef CRUMPLE_X86
        if (wide_) {
            SortEightAtATime(sets_[slice.set], slice, first, last, test, sets_[setA], sets_[setB],
                             at);
            continue;
        }
#endif
        SortOneByOne(sets_[slice.set], slice, first, last, test, sets_[setA], sets_[setB], at);
    }
    parts = {Slice{slice.begin, at.inside, setA, false}, Slice{at.inside, slice.end, setB, true}};
    return true;
}

bool ChunkSplitter::Split(const Box& parent, const Slice& slice) {
    if (cancelled_()) return false;
    const auto [boxA, boxB] = Halve(parent);
    std::array<Slice, 2> parts;
    if (!Divide(slice, boxA, parts)) return false;
    const auto [sliceA, sliceB] = parts;
    const bool splitA = Splits(boxA, sliceA.count());
    const bool splitB = Splits(boxB, sliceB.count());
    if (sliceA.count() > 0 && !splitA) Emit(boxA, sliceA);
    if (sliceB.count() > 0 && !splitB) Emit(boxB, sliceB);
    if (splitA && !Split(boxA, sliceA)) return false;
    if (splitB && !Split(boxB, sliceB)) return false;
    return true;
}

}  // namespace MeshDeformer
