#pragma once
// A box of `size`, centred at `center` in the object's own space (both scaled with it).
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Setting<Vector3> center = Vector3{0, 0, 0};
    Setting<Vector3> size = Vector3{1, 1, 1};

private:
    void BindShapeSettings(SettingListener* listener) override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
};

}  // namespace engine
