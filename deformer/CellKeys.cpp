#include "deformer/CellKeys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "deformer/EightWide.h"

namespace MeshDeformer {

namespace {

using engine::Vector3;

float Below(float v) {
    return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

// `yes` where `pick` holds, else `no`, without a branch: the answers are as good as random.
inline float Pick(bool pick, float yes, float no) {
    const uint32_t mask = 0u - static_cast<uint32_t>(pick);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(yes) & mask) |
                                (std::bit_cast<uint32_t>(no) & ~mask));
}

}  // namespace

CellKeys::CellKeys(const Box& plus, const Box& minus, float minSplit, int depth) {
    depth = std::clamp(depth, 0, kMaxDepth);
    Vector3 extents = plus.extents;
    int levels = 0;
    for (; levels < depth; ++levels) {
        const Halving h = HalvingOf(extents);
        if (!CanSplitAlong(h.length, minSplit)) break;
        levels_[levels] = {h.axis, h.quarter, h.extent, h.half, 0};
        extents = h.childExtents;
    }
    for (int a = 0; a < 3; ++a) {
        loPlus_[a] = plus.lo[a];
        hiPlus_[a] = plus.hi[a];
        loMinus_[a] = minus.lo[a];
        hiMinus_[a] = minus.hi[a];
        centrePlus_[a] = plus.center[a];
        centreMinus_[a] = minus.center[a];
    }
    // A vertex on the middle face goes to the + side, so the - side holds what lies below
    // the + side's lowest face.
    for (int a = 0; a < 3; ++a) {
        levels =
            std::min(levels, ValidLevels(levels, a, 0, plus.center[a], plus.lo[a], plus.hi[a]));
        levels = std::min(levels, ValidLevels(levels, a, 0, minus.center[a], minus.lo[a],
                                              std::min(minus.hi[a], Below(plus.lo[a]))));
    }
    depth_ = levels;
    for (int d = 0; d < depth_; ++d)
        levels_[d].bit = 1u << (bits() - 4 - d);
}

// The levels, up to `levels`, that one coordinate decides for the boxes along `axis` below
// depth `depth`, when the box at hand holds vertices with coordinates in [lo, hi] and is
// centred at `centre`. A split along the axis sends a vertex to A when it lies inside A's
// box; with every vertex inside its own box, that is when its coordinate is at least A's
// lowest face, provided no vertex lies beyond A's highest face and what goes to B lies
// inside B's box. The first level where that fails is as deep as the keys can go.
int CellKeys::ValidLevels(int levels, int axis, int depth, float centre, float lo, float hi) const {
    if (lo > hi) return levels;  // no vertex gets here
    int d = depth;
    while (d < levels && levels_[d].axis != axis)
        ++d;
    if (d >= levels) return levels;
    const Level& level = levels_[d];
    const float centreA = centre + level.quarter;
    const float centreB = centreA - level.half;
    const float aLo = centreA - level.extent, aHi = centreA + level.extent;
    const float bLo = centreB - level.extent, bHi = centreB + level.extent;
    const float aFrom = std::max(lo, aLo);
    const float bTo = std::min(hi, Below(aLo));
    const bool aHolds = aFrom > hi || hi <= aHi;
    const bool bHolds = lo > bTo || (lo >= bLo && bTo <= bHi);
    if (!aHolds || !bHolds) return d;
    levels = ValidLevels(levels, axis, d + 1, centreB, lo, bTo);
    return ValidLevels(levels, axis, d + 1, centreA, aFrom, hi);
}

uint32_t CellKeys::KeyOf(const Vector3& p) const {
    bool inside = true;
    uint32_t key = 0;
    float centre[3];
    for (int a = 0; a < 3; ++a) {
        const float v = p[a];
        inside &=
            ((v >= loPlus_[a]) & (v <= hiPlus_[a])) | ((v >= loMinus_[a]) & (v <= hiMinus_[a]));
        const bool plus = v >= loPlus_[a];
        centre[a] = Pick(plus, centrePlus_[a], centreMinus_[a]);
        key |= static_cast<uint32_t>(plus) << (bits() - 1 - a);
    }
    for (int d = 0; d < depth_; ++d) {
        const Level& l = levels_[d];
        const float centreA = centre[l.axis] + l.quarter;
        const bool toA = p[l.axis] >= centreA - l.extent;
        centre[l.axis] = Pick(toA, centreA, centreA - l.half);
        key |= l.bit & (0u - static_cast<uint32_t>(toA));
    }
    return inside ? key : outside();
}

void CellKeys::AddRuns(std::span<const Vector3> vertices, int first, int last, bool wide,
                       Runs& runs) const {
#ifdef CRUMPLE_X86
    if (wide) {
        AddRunsEightAtATime(vertices.data(), first, last, runs);
        return;
    }
#else
    (void)wide;
#endif
    // Written every time, kept when a run starts: where runs start is as good as random.
    int count = runs.count;
    uint32_t previous = runs.last;
    for (int i = first; i < last; ++i) {
        const uint32_t key = KeyOf(vertices[i]);
        runs.key[count] = key;
        runs.start[count] = i;
        count += key != previous;
        previous = key;
    }
    runs.count = count;
    runs.last = previous;
}

#ifdef CRUMPLE_X86

namespace {

// The key rules, each value in all eight lanes; split levels grouped by axis.
struct WideRules {
    struct Level {
        __m256 quarter, extent, half;
        __m256i bit;
    };
    __m256 loPlus[3], hiPlus[3], loMinus[3], hiMinus[3], centrePlus[3], centreMinus[3];
    __m256i side[3];
    __m256i outside;
    Level levels[3][CellKeys::kMaxDepth];
    int count[3];
};

__attribute__((target("avx2"))) __m256i KeysOfEight(const WideRules& w, const Vector3* p) {
    const wide::Columns columns = wide::LoadColumns(p);
    __m256 inside = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    __m256i key = _mm256_setzero_si256();
    for (int a = 0; a < 3; ++a) {
        const __m256 v = columns.axis[a];
        const __m256 plus = _mm256_cmp_ps(v, w.loPlus[a], _CMP_GE_OQ);
        inside = _mm256_and_ps(inside, _mm256_or_ps(wide::Within(v, w.loPlus[a], w.hiPlus[a]),
                                                    wide::Within(v, w.loMinus[a], w.hiMinus[a])));
        __m256 centre = _mm256_blendv_ps(w.centreMinus[a], w.centrePlus[a], plus);
        key = _mm256_or_si256(key, _mm256_and_si256(_mm256_castps_si256(plus), w.side[a]));
        for (int j = 0; j < w.count[a]; ++j) {
            const WideRules::Level& l = w.levels[a][j];
            const __m256 centreA = _mm256_add_ps(centre, l.quarter);
            const __m256 toA = _mm256_cmp_ps(v, _mm256_sub_ps(centreA, l.extent), _CMP_GE_OQ);
            centre = _mm256_blendv_ps(_mm256_sub_ps(centreA, l.half), centreA, toA);
            key = _mm256_or_si256(key, _mm256_and_si256(_mm256_castps_si256(toA), l.bit));
        }
    }
    return _mm256_blendv_epi8(w.outside, key, _mm256_castps_si256(inside));
}

}  // namespace

// Eight keys at a time; a run starts at every lane whose key differs from the lane before,
// and the starts are packed into the run lists with one store each.
__attribute__((target("avx2,popcnt"))) void CellKeys::AddRunsEightAtATime(const Vector3* vertices,
                                                                          int first, int last,
                                                                          Runs& runs) const {
    alignas(32) WideRules w;
    for (int a = 0; a < 3; ++a) {
        w.loPlus[a] = _mm256_set1_ps(loPlus_[a]);
        w.hiPlus[a] = _mm256_set1_ps(hiPlus_[a]);
        w.loMinus[a] = _mm256_set1_ps(loMinus_[a]);
        w.hiMinus[a] = _mm256_set1_ps(hiMinus_[a]);
        w.centrePlus[a] = _mm256_set1_ps(centrePlus_[a]);
        w.centreMinus[a] = _mm256_set1_ps(centreMinus_[a]);
        w.side[a] = _mm256_set1_epi32(static_cast<int>(1u << (bits() - 1 - a)));
        w.count[a] = 0;
    }
    w.outside = _mm256_set1_epi32(static_cast<int>(outside()));
    for (int d = 0; d < depth_; ++d) {
        const Level& l = levels_[d];
        w.levels[l.axis][w.count[l.axis]++] = {_mm256_set1_ps(l.quarter), _mm256_set1_ps(l.extent),
                                               _mm256_set1_ps(l.half),
                                               _mm256_set1_epi32(static_cast<int>(l.bit))};
    }
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i previousLane = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
    __m256i previous = _mm256_set1_epi32(static_cast<int>(runs.last));
    int count = runs.count;
    int i = first;
    for (; i + 8 <= last; i += 8) {
        const __m256i key = KeysOfEight(w, vertices + i);
        const __m256i before =
            _mm256_blend_epi32(_mm256_permutevar8x32_epi32(key, previousLane), previous, 1);
        const int starts =
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(key, before))) ^ 0xFF;
        const __m256i pick = wide::Packing(starts);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(runs.key + count),
                            _mm256_permutevar8x32_epi32(key, pick));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(runs.start + count),
            _mm256_permutevar8x32_epi32(_mm256_add_epi32(_mm256_set1_epi32(i), lanes), pick));
        count += _mm_popcnt_u32(static_cast<unsigned>(starts));
        previous = _mm256_permutevar8x32_epi32(key, _mm256_set1_epi32(7));
    }
    runs.count = count;
    runs.last = static_cast<uint32_t>(_mm256_cvtsi256_si32(previous));
    AddRuns(std::span<const Vector3>(vertices, static_cast<size_t>(last)), i, last, false, runs);
}

#endif

}  // namespace MeshDeformer
