/*
 * Stores a box as centre and half size and works out its corners on demand; growing it to hold a
 * point or box goes through the corners and back via SetMinMax.
 */
#pragma once
// Axis-aligned box given by centre and extents (half size).
#include "platform/math/Vector.h"

namespace engine {

struct Bounds {
    // A default box is a single point at the origin, so encapsulating into it keeps the origin
    // inside.
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // Takes the full size: 4 is stored as extents of 2.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    // The amount is added to the full size, so 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    // Inclusive on every face.
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes that only share a face count as intersecting.
    bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y &&
               lo.z <= bhi.z && hi.z >= blo.z;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
