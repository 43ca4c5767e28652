#include "levels/CarReset.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

void CarReset::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) Reset();
}

void CarReset::Reset() {
    const engine::Ref<engine::SceneObject> tagged = engine::SceneObject::FindWithTag("Player");
    if (!tagged) return;
    engine::Transform& car = tagged->transform().root();
    // The heading is where the nose points across the ground; a car standing on its nose or
    // its tail heads where its roof faces the other way.
    engine::Vector3 nose = car.rotation() * engine::Vec3::forward;
    if (nose.x * nose.x + nose.z * nose.z < 0.01f) nose = -(car.rotation() * engine::Vec3::up);
    const float heading = std::atan2(nose.x, nose.z) * 180 / std::numbers::pi_v<float>;
    car.SetPositionAndRotation(car.position() + engine::Vector3{0, lift, 0},
                               engine::AngleAxis(heading, engine::Vec3::up));
    if (const auto body = car.sceneObject().GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}
