#pragma once
// A ball of `radius` around `center`; the radius grows with the object's largest scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Setting<Vector3> center = Vector3{0, 0, 0};
    Setting<float> radius = 0.5f;

private:
    void BindShapeSettings(SettingListener* listener) override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
};

}  // namespace engine
