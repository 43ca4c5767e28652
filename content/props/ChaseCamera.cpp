#include "content/props/ChaseCamera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace content {

using engine::Vector3;

void ChaseCamera::LateUpdate() {
    if (!target) {
        const engine::Ref<engine::SceneObject> car = engine::SceneObject::FindWithTag("Player");
        if (!car) return;
        target = engine::Ref<engine::Transform>(car->transform().root());
        placed_ = false;
    }
    const engine::Transform& car = *target;
    // Behind the car along its heading on the ground, whichever way it is tipped.
    Vector3 back = -car.forward();
    back.y = 0;
    if (glm::length(back) < 1e-3f) back = -car.up();
    back.y = 0;
    back = glm::length(back) < 1e-3f ? Vector3{0, 0, -1} : glm::normalize(back);
    // Looking back: the same view from the other side, taken at once (easing round would
    // pass through the car).
    const bool lookingBack = engine::Input::GetKey(lookBackKey);
    if (lookingBack != lookingBack_) placed_ = false;
    lookingBack_ = lookingBack;
    if (lookingBack) back = -back;

    const Vector3 wanted = car.position() + back * distance + Vector3{0, height, 0};
    engine::Transform& self = transform();
    const float t = placed_ ? 1 - std::exp(-follow * engine::Time::deltaTime) : 1;
    self.SetPosition(glm::mix(self.position(), wanted, t));
    self.LookAt(car.position() + Vector3{0, lookHeight, 0});
    placed_ = true;
}

}  // namespace content
