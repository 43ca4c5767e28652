#pragma once
// A body driven straight by the player: "Horizontal" and "Vertical" push it along the head's
// directions (flat on the ground), "Mouse X" and "Mouse Y" turn the head (its pitch held
// between headMinY and headMaxY), and the jump key throws it straight up while there is
// ground within jumpDistance below. The push caps the horizontal speed at `speed` on each
// world axis; the fall is never capped.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"
#include "platform/physics/Rigidbody.h"

class PlayerControl : public engine::Behaviour {
public:
    float speed = 1.5f;  // push per physics step, and the cap per horizontal axis
    engine::Ref<engine::Transform> head;
    float sensitivity = 5;
    float headMinY = -40;  // pitch limits, degrees
    float headMaxY = 40;
    engine::KeyCode jumpButton = engine::KeyCode::Space;
    float jumpForce = 10;       // upward speed of a jump
    float jumpDistance = 1.2f;  // how far below the ground counts

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Ground within jumpDistance straight below the object.
    bool IsGrounded() const;

private:
    engine::Vector3 direction{0, 0, 0};
    float h = 0, v = 0;
    uint32_t layerMask = 0;
    engine::Ref<engine::Rigidbody> body;
    float rotationY = 0;  // the head's pitch so far
};
