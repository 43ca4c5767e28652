/*
 * Builds a Bullet sphere from two settings and the object's scale, and hands back its volume and
 * offset with it.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void SphereCollider::BindShapeSettings(SettingListener* listener) {
    center.Bind(listener);
    radius.Bind(listener);
}

void SphereCollider::MakeShape(const Vector3& scale, bool, ColliderShape& out) const {
    // The floor keeps a zero radius from giving an empty shape.
    const float r =
        std::max(std::abs(radius.value()) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * SIMD_PI * r * r * r;
    out.offset.setOrigin(ToBt(center.value() * scale));
}

}  // namespace engine
