#pragma once
// What an input source reports at the start of a frame: keys held and the presses and
// releases since the last sample (so a tap shorter than a frame is not lost), the mouse,
// axes the source sets directly, and the fingers on the screen.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector.h"

namespace engine {

struct InputSample {
    enum class Axis { Horizontal, Vertical, MouseX, MouseY, MouseScrollWheel };
    static constexpr std::size_t kAxisCount = 5;
    // The axis called `name` ("Horizontal", "Mouse X", ...); none for other names.
    static std::optional<Axis> AxisByName(std::string_view name);
    // The name AxisByName reads back.
    static std::string_view AxisName(Axis axis);

    struct Finger {
        int fingerId = 0;
        Vector2 position{0, 0};  // pixels from the lower-left corner of the screen
        bool lifted = false;     // left the screen since the last sample (last report)
        bool canceled = false;   // taken away by the system rather than lifted
        int tapCount = 1;
    };

    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysPressed;   // went down at least once since the last sample
    std::bitset<kKeyCodeCount> keysReleased;  // went up at least once since the last sample
    Vector2 mousePosition{0, 0};              // pixels from the lower-left corner
    Vector2 mouseDelta{0, 0};                 // pixels moved since the last sample
    float scrollDelta = 0;                    // wheel notches since the last sample, up > 0
    std::array<std::optional<float>, kAxisCount> axes;  // set directly: used as they stand
    std::vector<Finger> fingers;
    // Text typed since the last sample, UTF-8; a backspace is "\b" and Enter is "\n".
    std::string text;

    // How a source hands this sample over and starts the next: what lasts (held keys, the
    // pointer, the axes, fingers still down) stays, what happened since the last sample
    // (presses, releases, motion, scrolling, text, lifted fingers) starts again empty.
    InputSample Take();
};

}  // namespace engine
