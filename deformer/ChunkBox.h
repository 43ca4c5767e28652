#pragma once
// A chunk box with its faces, and the rule that halves an over-full one: along its longest
// axis (ties go to x, then y), into A on the + side and B on the - side, each 5/9 of the box
// along that axis. Every part of the partition computes boxes with these functions, so that
// they all agree to the last bit.
#include <cmath>

#include "platform/math/Vector.h"

namespace MeshDeformer {

struct Box {
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 extents{0, 0, 0};
    engine::Vector3 lo{0, 0, 0};  // the faces the way a containment test computes them
    engine::Vector3 hi{0, 0, 0};
    Box() = default;
    Box(const engine::Vector3& c, const engine::Vector3& e)
        : center(c), extents(e), lo(c - e), hi(c + e) {}
};

// The axis a box of these half-extents is split along, and its length there.
struct SplitAxis {
    int axis;
    float length;
};

inline SplitAxis SplitAxisOf(const engine::Vector3& extents) {
    const engine::Vector3 size = extents * 2.0f;
    int axis = 0;
    if (std::fabs(size.y) > std::fabs(size[axis])) axis = 1;
    if (std::fabs(size.z) > std::fabs(size[axis])) axis = 2;
    return {axis, size[axis]};
}

// One halving along `axis` of a box `length` long there: A's centre is the box's plus
// `quarter`, B's is A's less `half`; both reach `extent` either side of their centres.
struct Halving {
    int axis;
    float length, quarter, half, extent;
    engine::Vector3 childExtents;
};

inline Halving HalvingOf(const engine::Vector3& extents) {
    const auto [a, m] = SplitAxisOf(extents);
    engine::Vector3 childSize = extents * 2.0f;
    childSize[a] = m / 1.8f;
    const engine::Vector3 childExtents = childSize * 0.5f;
    return {a, m, m / 4, m / 2, childExtents[a], childExtents};
}

struct Halves {
    Box a;
    Box b;
};

inline Halves Halve(const Box& parent) {
    const Halving h = HalvingOf(parent.extents);
    engine::Vector3 centreA = parent.center;
    centreA[h.axis] += h.quarter;
    engine::Vector3 centreB = centreA;
    centreB[h.axis] -= h.half;
    return {Box(centreA, h.childExtents), Box(centreB, h.childExtents)};
}

// Whether a box `length` long along its split axis may be halved: one no longer than
// `minSplit` (or infinitely long) is kept whole, as the vertices in it may be indivisible.
inline bool CanSplitAlong(float length, float minSplit) {
    return length > minSplit && !std::isinf(length);
}

// Whether a chunk of `count` vertices in a box of these half-extents is replaced by its
// halves.
inline bool SplitsChunk(const engine::Vector3& extents, int count, int maxVerts, float minSplit) {
    if (count <= 0 || count <= maxVerts) return false;
    return CanSplitAlong(SplitAxisOf(extents).length, minSplit);
}

}  // namespace MeshDeformer
