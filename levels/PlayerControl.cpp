#include "levels/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using engine::Input;

void PlayerControl::Start() {
    body = GetComponent<engine::Rigidbody>();
    body->freezeRotation = true;
    layerMask = ~((1u << sceneObject().layer) | (1u << engine::Physics::kIgnoreRaycastLayer));
}

void PlayerControl::Update() {
    h = Input::GetAxis("Horizontal");
    v = Input::GetAxis("Vertical");

    rotationY = std::clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivity, headMinY, headMaxY);
    const float yaw = head->localEulerAngles().y + Input::GetAxis("Mouse X") * sensitivity;
    head->SetLocalEulerAngles({-rotationY, yaw, 0});

    direction = head->TransformDirection({h, 0, v});
    direction.y = 0;

    if (Input::GetKeyDown(jumpButton) && IsGrounded()) body->SetVelocity({0, jumpForce, 0});
}

void PlayerControl::FixedUpdate() {
    body->AddForce(direction * speed, engine::ForceMode::VelocityChange);
    engine::Vector3 velocity = body->velocity();
    if (std::abs(velocity.x) > speed) velocity.x = std::copysign(speed, velocity.x);
    if (std::abs(velocity.z) > speed) velocity.z = std::copysign(speed, velocity.z);
    if (velocity != body->velocity()) body->SetVelocity(velocity);
}

bool PlayerControl::IsGrounded() const {
    return engine::Physics::Raycast(transform().position(), {0, -1, 0}, jumpDistance, layerMask)
        .has_value();
}
