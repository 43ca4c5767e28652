#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace engine {

namespace {
InputService* Current() { return Engine::CurrentService<InputService>(); }
bool IsMouseButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}
}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
    Engine::current().Service<InputService>().SetSource(std::move(source));
}

float Input::GetAxis(std::string_view name) {
    InputService* s = Current();
    if (!s) return 0;
    auto axis = InputSample::AxisByName(name);
    if (!axis) {
        s->ReportUnknownAxis(name);
        return 0;
    }
    return s->Axis(*axis);
}

bool Input::GetKey(KeyCode key) {
    InputService* s = Current();
    return s && s->Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputService* s = Current();
    return s && s->Down(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputService* s = Current();
    return s && s->Up(key);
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
    InputService* s = Current();
    if (!s) return {0, 0, 0};
    return {s->mousePosition().x, s->mousePosition().y, 0};
}

int Input::touchCount() {
    InputService* s = Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputService* s = Current();
    const int count = s ? static_cast<int>(s->touches().size()) : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(count));
    return s->touches()[static_cast<size_t>(index)];
}

}  // namespace engine
