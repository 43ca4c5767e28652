#include "content/props/ChaseCamera.h"

#include <cmath>

#include "content/props/CameraReach.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Framing.h"
#include "platform/input/Input.h"

namespace content {

using engine::Quaternion;
using engine::Vector3;

void ChaseCamera::LateUpdate() {
    if (!target) {
        const engine::Ref<engine::SceneObject> car = engine::SceneObject::FindWithTag("Player");
        if (!car) return;
        target = engine::Ref<engine::Transform>(car->transform().root());
        placed_ = false;
        carBounds_ = engine::RenderedBounds(*target, target.get());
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

    // The view framed in the car's heading on the ground, its box standing upright there
    // (the car's own bounds about its origin).
    const Quaternion heading = engine::LookRotation(-back);
    const Quaternion view = engine::Euler(pitch, 0, 0);
    engine::Lens lens;
    if (const auto camera = GetComponent<engine::Camera>())
        lens = {camera->fieldOfView, camera->aspect()};
    engine::Bounds box = carBounds_;
    if (lookingBack) box.center = Vector3{-box.center.x, box.center.y, -box.center.z};
    const Vector3 offset = engine::FramingPosition(box, view, lens, frame, 1.0f);
    // What the view is aimed at: the framed point straight ahead of the camera.
    const Vector3 forward = view * Vector3{0, 0, 1};
    const Vector3 aim = offset + forward * glm::dot(box.center - offset, forward);

    const Vector3 wanted = car.position() + heading * offset;
    const Vector3 aimAt = car.position() + heading * aim;
    engine::Transform& self = transform();
    const float t = placed_ ? 1 - std::exp(-follow * engine::Time::deltaTime) : 1;
    const Vector3 eased = glm::mix(self.position(), wanted, t);
    // From the middle of the car out to the camera: a wall on the way brings it in. A wall
    // so close that the camera would stand in the car (the car pressed against it, or against
    // the arm that throws it) sends it up over the car, looking down past it.
    const Vector3 middle = car.TransformPoint(carBounds_.center);
    Vector3 place = CameraReach(car, middle, eased, clearance);
    const float inside = glm::length(carBounds_.extents) + clearance;
    if (glm::length(place - middle) < inside)
        place = CameraReach(car, middle, middle + Vector3{0, inside, 0} + back * (0.3f * inside),
                            clearance);
    self.SetPosition(place);
    self.LookAt(aimAt);
    placed_ = true;
}

}  // namespace content
