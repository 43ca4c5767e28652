#pragma once
// The window's input source: SDL keyboard, mouse, wheel, touch and text events turned
// into the engine's samples. Mouse motion feeds "Mouse X"/"Mouse Y" (also while the
// cursor is locked in relative mode), the wheel "Mouse ScrollWheel". Fingers on a touch
// screen are engine touches; the left mouse button is a finger too, so everything a
// finger does works with the mouse. Touch ids are the smallest free ones from 0, as a
// phone numbers its fingers. Positions are pixels of the drawn frame from its lower-left
// corner. A window that loses the focus lets go of every key and finger.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/input/InputSource.h"

namespace engine {

class SdlInput : public InputSource {
public:
    // The size of the window in its own units and of what is drawn, in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Takes one event; returns whether it was input.
    bool Handle(const SDL_Event& event);
    // Runs `beforeSample`, then reports what the events since the last sample did.
    InputSample Sample() override;

    // What brings the pending events in (the window's event pump).
    std::function<void()> beforeSample;

    static KeyCode KeyFor(SDL_Keycode key);

private:
    Vector2 ToPixels(float windowX, float windowY) const;
    Vector2 FromNormalized(float x, float y) const;
    void Press(KeyCode key);
    void Release(KeyCode key);
    int FreeFingerId() const;
    void FingerDown(int64_t source, Vector2 at);
    void FingerMove(int64_t source, Vector2 at);
    void FingerUp(int64_t source, Vector2 at, bool canceled);
    void LetGo();

    static constexpr int64_t kMouseFinger = INT64_MIN;  // no touch screen's finger id

    InputSample next_;
    std::map<int64_t, int> fingers_;  // SDL finger (or the mouse) -> engine finger id
    int windowWidth_ = 1280, windowHeight_ = 720;
    int drawableWidth_ = 1280, drawableHeight_ = 720;
};

}  // namespace engine
