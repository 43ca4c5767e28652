#pragma once
// A capsule of total `height` (caps included) and `radius` along the axis `direction`
// (0 = x, 1 = y, 2 = z) of the object's own space, around `center`.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Setting<Vector3> center = Vector3{0, 0, 0};
    Setting<float> radius = 0.5f;
    Setting<float> height = 2.0f;
    Setting<int> direction = 1;

private:
    void BindShapeSettings(SettingListener* listener) override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
};

}  // namespace engine
