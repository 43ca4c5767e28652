#pragma once
// The nearest thing a ray met.
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // of the surface that was hit, facing the ray
    float distance = 0;       // from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the hit collider's body; null when it is static

    // The hit body's transform, or the hit collider's own when it is static.
    Transform& transform() const;
};

}  // namespace engine
