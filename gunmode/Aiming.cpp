#include "gunmode/Aiming.h"

#include "platform/core/Random.h"

engine::Vector3 Aiming::SpreadDirection(const engine::Vector3& forward, bool addSpread,
                                        const engine::Vector3& variance) {
    engine::Vector3 d = forward;
    if (addSpread) {
        d += engine::Vector3{engine::Random::Range(-variance.x, variance.x),
                             engine::Random::Range(-variance.y, variance.y),
                             engine::Random::Range(-variance.z, variance.z)};
        const float length = glm::length(d);
        d = length > 1e-5f ? d / length : engine::Vector3{0, 0, 0};
    }
    return d;
}

void Aiming::FaceHorizontally(engine::Transform& self, const engine::Vector3& target) {
    engine::Vector3 along = target - self.position();
    along.y = 0;
    if (glm::length(along) < 1e-5f) return;
    self.SetRotation(engine::LookRotation(glm::normalize(along)));
}
