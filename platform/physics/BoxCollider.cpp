#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider::BindShapeSettings(SettingListener* listener) {
    center.Bind(listener);
    size.Bind(listener);
}

void BoxCollider::MakeShape(const Vector3& scale, bool, ColliderShape& out) const {
    const Vector3 half = glm::max(glm::abs(size.value() * scale) * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's margin lies inside the box; a thin box gets a thinner one.
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    out.offset.setOrigin(ToBt(center.value() * scale));
    out.volume = 8 * half.x * half.y * half.z;
    out.shape = std::move(box);
}

}  // namespace engine
