#pragma once
// One point where two colliders touch, as seen by one of them.
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace engine {

class Collider;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // out of the other collider, into this one
    float separation = 0;     // negative while they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace engine
