#pragma once
// What the player does, as the game reads it in the current frame: named axes, keys,
// mouse buttons, the mouse position and touches. The state is sampled from the running
// engine's input source at the start of every frame; with no source everything is idle.
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

class Input {
public:
    // Replaces the running engine's source (the window's, or a ScriptedInput).
    static void SetSource(std::shared_ptr<InputSource> source);

    // "Horizontal" and "Vertical" (keys A/D, W/S and the arrows, eased towards the keys;
    // -1..1), "Mouse X", "Mouse Y" (mouse movement in this frame) and "Mouse ScrollWheel".
    // Any other name is logged once and reads 0.
    static float GetAxis(std::string_view name);

    // Held in this frame / went down in this frame / went up in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Button 0 is the primary button, 1 the secondary, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Pixels from the lower-left corner of the screen; z is 0.
    static Vector3 mousePosition();

    // Text typed in this frame: UTF-8, "\b" for a backspace, "\n" for Enter.
    static std::string inputString();

    static int touchCount();
    // Throws std::out_of_range unless 0 <= index < touchCount().
    static Touch GetTouch(int index);
};

}  // namespace engine
