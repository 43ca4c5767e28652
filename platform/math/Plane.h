#pragma once
// A plane through the points p with dot(normal, p) + distance == 0.
#include "platform/math/Vector.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(const Vector3& n, const Vector3& point)
        : normal(Normalized(n)), distance(-glm::dot(Normalized(n), point)) {}
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
};

}  // namespace engine
