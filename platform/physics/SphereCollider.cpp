#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void SphereCollider::DescribeShape(ShapeKey& key) const {
    const float v[] = {center.x, center.y, center.z, radius};
    std::copy(std::begin(v), std::end(v), key.values);
}

void SphereCollider::MakeShape(const Vector3& scale, bool, ColliderShape& out) const {
    const float r = std::max(std::abs(radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
    out.offset.setOrigin(ToBt(center * scale));
}

}  // namespace engine
