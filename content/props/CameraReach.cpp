#include "content/props/CameraReach.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace content {

using engine::Vector3;

Vector3 CameraReach(const engine::Transform& car, const Vector3& from, const Vector3& wanted,
                    float clearance) {
    const float length = glm::length(wanted - from);
    if (length < 1e-4f) return wanted;
    const Vector3 way = (wanted - from) / length;
    // The car's own parts (its body, a plate) and triggers are passed through: each cast
    // starts again just beyond what it met. A few are enough for any car.
    float start = 0;
    for (int k = 0; k < 8 && start < length; ++k) {
        const auto hit = engine::Physics::Raycast(from + way * start, way, length - start);
        if (!hit) return wanted;
        const engine::Collider* collider = hit->collider.get();
        const bool through =
            !collider || collider->isTrigger || &collider->transform().root() == &car;
        if (!through) return from + way * std::max(start + hit->distance - clearance, 0.0f);
        start += hit->distance + 0.01f;
    }
    return wanted;
}

}  // namespace content
