#pragma once
// A box of `size`, centred at `center` in the object's own space (both scaled with it).
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

private:
    void DescribeShape(ShapeKey& key) const override;
    void MakeShape(const Vector3& scale, bool movingBody, ColliderShape& out) const override;
};

}  // namespace engine
