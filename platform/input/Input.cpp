/*
 * Lets game code read input through static calls that go to the running engine's InputService. The
 * queries return what its last sample worked out, so answers stay the same until the next one.
 * Mouse buttons become key codes and go through the key queries.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
InputService& Current() {
    return Engine::Running<InputService>("Input");
}
// Guards the conversion to a key code: without it button -15 would give 323 - 15 = 308, which is
// LeftAlt, and a keyboard key would answer for the mouse.
bool IsMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}
}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
    Current().SetSource(std::move(source));
}

float Input::GetAxis(std::string_view name) {
    InputService& s = Current();
    auto axis = InputSample::AxisByName(name);
    if (!axis) {
        s.ReportUnknownAxis(name);
        return 0;
    }
    return s.Axis(*axis);
}

bool Input::GetKey(KeyCode key) {
    return Current().Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Current().Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Current().Up(key);
}

bool Input::GetMouseButton(int button) {
    return IsMouseButton(button) && GetKey(MouseButtonKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return IsMouseButton(button) && GetKeyDown(MouseButtonKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return IsMouseButton(button) && GetKeyUp(MouseButtonKey(button));
}

Vector3 Input::mousePosition() {
    const Vector2 p = Current().mousePosition();
    return {p.x, p.y, 0};
}

std::string Input::inputString() {
    return Current().inputString();
}

int Input::touchCount() {
    return static_cast<int>(Current().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches();
    const int count = static_cast<int>(touches.size());
    if (index < 0 || index >= count)
        throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(count));
    // Hands out a copy, which stays as it is when the next sample rebuilds the list.
    return touches[static_cast<size_t>(index)];
}

}  // namespace engine
