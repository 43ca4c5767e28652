#pragma once
// One finger on the screen as the game reads it in a frame.
#include "platform/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels from the lower-left corner
    Vector2 deltaPosition{0, 0};  // pixels moved since the previous frame
    float deltaTime = 0;          // seconds since the previous report of this finger
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
