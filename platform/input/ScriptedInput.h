#pragma once
// An input source driven by code, for tests and headless runs: hold and release keys
// and mouse buttons, move the mouse, scroll, set axes, and put fingers on the screen.
// Every change shows from the next frame's sample on.
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // Held until set again ("Mouse X" 0.5 keeps the mouse moving). Throws
    // std::invalid_argument for a name that is not an axis.
    void SetAxis(std::string_view name, float value);
    // Back to the value derived from keys, mouse and wheel.
    void ClearAxis(std::string_view name);

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);  // down and up before the next sample
    void PressMouseButton(int button) { PressKey(MouseButtonKey(button)); }
    void ReleaseMouseButton(int button) { ReleaseKey(MouseButtonKey(button)); }
    void ClickMouseButton(int button) { TapKey(MouseButtonKey(button)); }

    // Moving the mouse also adds to "Mouse X" / "Mouse Y" of the next frame.
    void MoveMouse(const Vector2& position);
    void Scroll(float notches);
    // Text typed before the next frame (UTF-8; "\b" deletes, "\n" is Enter).
    void TypeText(std::string_view text) { next_.text += text; }

    // Fingers by id. Moving or lifting a finger that is not down throws
    // std::invalid_argument; putting down one that is down moves it.
    void BeginTouch(int fingerId, const Vector2& position);
    void MoveTouch(int fingerId, const Vector2& position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);

    InputSample Sample() override;

private:
    InputSample::Finger& FingerOrThrow(int fingerId);

    InputSample next_;
};

}  // namespace engine
