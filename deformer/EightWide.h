#pragma once
// What the partition's eight-at-a-time passes share: whether the processor has the vector
// unit they need, the table that packs chosen lanes together, and the load that turns eight
// positions into three columns.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CRUMPLE_X86 1
#endif

#include "platform/math/Vector.h"

namespace MeshDeformer::wide {

#ifdef CRUMPLE_X86

inline bool Available() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return has;
}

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
inline constexpr PackTable kPack;

__attribute__((target("avx2"))) inline __m256i Packing(int mask) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack.lanes[mask]));
}

struct Columns {
    __m256 axis[3];
};

// Positions p[0..7] as their x, y and z columns.
__attribute__((target("avx2"))) inline Columns LoadColumns(const engine::Vector3* p) {
    static_assert(sizeof(engine::Vector3) == 3 * sizeof(float));
    const float* f = reinterpret_cast<const float*>(p);
    const __m256 m03 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f)), _mm_loadu_ps(f + 12), 1);
    const __m256 m14 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 4)), _mm_loadu_ps(f + 16), 1);
    const __m256 m25 =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 8)), _mm_loadu_ps(f + 20), 1);
    const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
    const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
    return {{_mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0)),
             _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0)),
             _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1))}};
}

// Lanes with lo <= v <= hi.
__attribute__((target("avx2"))) inline __m256 Within(__m256 v, __m256 lo, __m256 hi) {
    return _mm256_and_ps(_mm256_cmp_ps(v, lo, _CMP_GE_OQ), _mm256_cmp_ps(v, hi, _CMP_LE_OQ));
}

#else

inline bool Available() {
    return false;
}

#endif

}  // namespace MeshDeformer::wide
