/*
 * Builds a Bullet capsule from the collider's settings and the object's scale, with its offset and
 * volume.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void CapsuleCollider::BindShapeSettings(SettingListener* listener) {
    center.Bind(listener);
    radius.Bind(listener);
    height.Bind(listener);
    direction.Bind(listener);
}

void CapsuleCollider::MakeShape(const Vector3& scale, bool, ColliderShape& out) const {
    const int axis = std::clamp(direction.value(), 0, 2);
    // The two other axes, wrapping round: for axis 1 they are 2 and 0. The larger scale wins, as
    // the cross-section stays round.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius.value()) * across, 1e-4f);
    // The height counts the caps; a capsule shorter than its width is a ball.
    const float cylinder = std::max(std::abs(height.value()) * scale[axis] - 2 * r, 0.0f);
    // Bullet wants the height without caps: radius 0.5 and height 2 at scale 1 leave a cylinder of
    // 1.
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    out.offset.setOrigin(ToBt(center.value() * scale));
    out.volume = SIMD_PI * r * r * (cylinder + 4.0f / 3.0f * r);
}

}  // namespace engine
