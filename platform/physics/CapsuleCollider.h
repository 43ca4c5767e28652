#pragma once
// A capsule of total `height` (caps included) and `radius` along the axis `direction`
// (0 = x, 1 = y, 2 = z) of the object's own space, around `center`.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

private:
    void DescribeShape(ShapeKey& key) const override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
};

}  // namespace engine
