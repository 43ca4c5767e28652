/*
 * Steers a camera from mouse and keys and fires bullets from it. Start seeds the view angles from
 * the transform; Update then moves, turns, shoots and adjusts the shot power, in that order, each
 * frame.
 */
#include "deformer/Playershoot.h"

#include <algorithm>
#include <string>

#include "deformer/Bullet.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"

namespace {

float ClampAngle(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace

void Playershoot::Start() {
    const engine::Vector3 angles = transform().localEulerAngles();
    // Update rebuilds the whole rotation from these two angles, so without this the first frame
    // would snap the view to their defaults.
    rotX = angles.x;
    rotY = angles.y;
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    ShowShotPower();
}

void Playershoot::Update() {
    using engine::Input;
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime;

    t.SetPosition(t.position() + movespeed * dt *
                                     (t.forward() * Input::GetAxis("Vertical") +
                                      t.right() * Input::GetAxis("Horizontal")));

    rotY += Input::GetAxis("Mouse X") * mouseSensitivity * dt;
    rotX -= Input::GetAxis("Mouse Y") * mouseSensitivity * dt;
    // The clamped value is stored back, so overshoot is not saved up: at the default limit 85
    // becomes 80, and reversing the mouse responds at once.
    rotX = ClampAngle(rotX, -clampAngle, clampAngle);
    t.SetRotation(engine::Euler(rotX, rotY, 0));

    if (Input::GetMouseButtonDown(0)) {
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
        // Position and rotation were updated above, so the bullet starts from this frame's pose.
        auto bullet = engine::Instantiate(bulletTemplate, t.position(), t.rotation());
        bullet->GetComponent<Bullet>()->Shoot(static_cast<float>(shotPower * 2));
    }

    if (Input::GetKeyDown(engine::KeyCode::Escape)) {
        const bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
        engine::Cursor::SetLockState(locked ? engine::CursorLockMode::None
                                            : engine::CursorLockMode::Locked);
    }

    const float scroll = Input::GetAxis("Mouse ScrollWheel");
    if (scroll != 0) {
        // One step a frame however large the scroll; at 10, a further step gives 11, which
        // ShowShotPower brings back to 10.
        shotPower += scroll > 0 ? 1 : -1;
        ShowShotPower();
    }
}

void Playershoot::ShowShotPower() {
    shotPower = std::clamp(shotPower, 1, 10);
    shotPowerText->text = std::to_string(shotPower) + " (Scroll to change)";
}
