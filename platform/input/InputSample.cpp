#include "platform/input/InputSample.h"

namespace engine {

std::optional<InputSample::Axis> InputSample::AxisByName(std::string_view name) {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    if (name == "Mouse X") return Axis::MouseX;
    if (name == "Mouse Y") return Axis::MouseY;
    if (name == "Mouse ScrollWheel") return Axis::MouseScrollWheel;
    return std::nullopt;
}

std::string_view InputSample::AxisName(Axis axis) {
    switch (axis) {
        case Axis::Horizontal:
            return "Horizontal";
        case Axis::Vertical:
            return "Vertical";
        case Axis::MouseX:
            return "Mouse X";
        case Axis::MouseY:
            return "Mouse Y";
        case Axis::MouseScrollWheel:
            return "Mouse ScrollWheel";
    }
    return {};
}

InputSample InputSample::Take() {
    // The copy must come first, as the lines below wipe what it has to carry.
    InputSample out = *this;
    keysPressed.reset();
    keysReleased.reset();
    mouseDelta = {0, 0};
    scrollDelta = 0;
    text.clear();
    std::erase_if(fingers, [](const Finger& f) { return f.lifted; });
    return out;
}

}  // namespace engine
