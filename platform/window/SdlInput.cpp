/*
 * Gathers SDL events into one pending input sample, which Sample hands over. Handle turns each
 * event into key, text, mouse or finger changes on that sample, with positions in drawable pixels
 * and y growing upward. Mouse buttons count as keys, and the left one also acts as a finger, so
 * touch code works with a mouse. Losing the window's focus releases everything still held.
 */
#include "platform/window/SdlInput.h"

#include <algorithm>

namespace engine {

// Letters, digits and function keys map by offset, so those KeyCode values must stay consecutive:
// SDLK_d is 3 past SDLK_a and gives A + 3. A key not listed gives None, which Press and Release
// ignore.
KeyCode SdlInput::KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

// Sizes are kept at 1 or more because ToPixels divides by the window's size.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

// Scales window units to drawable pixels and flips y. With an 800x600 window and a 1600x1200
// drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInput::ToPixels(float x, float y) const {
    const float sx = float(drawableWidth_) / float(windowWidth_);
    const float sy = float(drawableHeight_) / float(windowHeight_);
    return {x * sx, float(drawableHeight_) - y * sy};
}

// SDL gives touch positions as 0 to 1 from the top left, so no window size is needed: (0.25, 0.25)
// on a 1600x1200 drawable is (400, 900).
Vector2 SdlInput::FromNormalized(float x, float y) const {
    return {x * float(drawableWidth_), (1 - y) * float(drawableHeight_)};
}

// A key already held is left alone, so one hold counts as one press. Release does not clear the
// pressed bit, so a tap that starts and ends between two samples shows as both pressed and
// released.
void SdlInput::Press(KeyCode key) {
    const size_t i = size_t(key);
    if (key == KeyCode::None || i >= kKeyCodeCount || next_.keysHeld.test(i)) return;
    next_.keysHeld.set(i);
    next_.keysPressed.set(i);
}

void SdlInput::Release(KeyCode key) {
    const size_t i = size_t(key);
    if (key == KeyCode::None || i >= kKeyCodeCount || !next_.keysHeld.test(i)) return;
    next_.keysHeld.reset(i);
    next_.keysReleased.set(i);
}

// Picks the lowest id not in use: with 0 and 2 taken it gives 1. Skipping lifted ones keeps two
// quick taps within one sample apart as two fingers.
int SdlInput::FreeFingerId() const {
    // Not one still down, nor one lifted since the last sample.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const auto& f) { return f.second == id; }) &&
            std::none_of(next_.fingers.begin(), next_.fingers.end(),
                         [id](const auto& f) { return f.fingerId == id; }))
            return id;
}

void SdlInput::FingerDown(int64_t source, Vector2 at) {
    // A second down from the same source counts as a move, so a source never holds two ids.
    if (fingers_.count(source)) return FingerMove(source, at);
    const int id = FreeFingerId();
    fingers_[source] = id;
    InputSample::Finger f;
    f.fingerId = id;
    f.position = at;
    next_.fingers.push_back(f);
}

void SdlInput::FingerMove(int64_t source, Vector2 at) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    for (auto& f : next_.fingers)
        if (f.fingerId == it->second && !f.lifted) f.position = at;
}

// The entry stays in the pending sample, marked lifted, so the lift is reported; only the link
// from source to id is dropped.
void SdlInput::FingerUp(int64_t source, Vector2 at, bool canceled) {
    auto it = fingers_.find(source);
    if (it == fingers_.end()) return;
    for (auto& f : next_.fingers)
        if (f.fingerId == it->second && !f.lifted) {
            f.position = at;
            f.lifted = true;
            f.canceled = canceled;
        }
    fingers_.erase(it);  // its id is free for the next finger after this sample
}

// Once focus is gone, the matching key-up or finger-up may never arrive, and the input would stay
// held. Fingers end as canceled, at their last known position.
void SdlInput::LetGo() {
    for (size_t i = 0; i < kKeyCodeCount; ++i)
        if (next_.keysHeld.test(i)) Release(KeyCode(int(i)));
    while (!fingers_.empty()) {
        // Copied, not referenced, since FingerUp erases this map entry; that erase is also what
        // ends the loop.
        const auto [source, id] = *fingers_.begin();
        Vector2 at{0, 0};
        for (auto& f : next_.fingers)
            if (f.fingerId == id) at = f.position;
        FingerUp(source, at, true);
    }
}

// Returns true for events taken as input. Window events return false even when focus loss is acted
// on here.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // SDL sends no text event for these keys, so their characters are added here.
            // Auto-repeat adds more of them, while Press below sees only the first key-down.
            if (e.key.keysym.sym == SDLK_BACKSPACE) next_.text += '\b';
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                next_.text += '\n';
            if (!e.key.repeat) Press(KeyFor(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            Release(KeyFor(e.key.keysym.sym));
            return true;
        case SDL_TEXTINPUT:
            next_.text += e.text.text;
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a finger, seen as one
            const Vector2 at = ToPixels(float(e.motion.x), float(e.motion.y));
            const float sx = float(drawableWidth_) / float(windowWidth_);
            const float sy = float(drawableHeight_) / float(windowHeight_);
            // Movement adds up over the events of a sample, while the position is just the latest.
            // y is negated to point up: 5 units down at a scale of 2 adds -10.
            next_.mouseDelta += Vector2{float(e.motion.xrel) * sx, -float(e.motion.yrel) * sy};
            next_.mousePosition = at;
            // Does nothing unless the left button is down, as only then is kMouseFinger in the
            // map.
            FingerMove(kMouseFinger, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends touches as mouse events; taking those would count each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = ToPixels(float(e.button.x), float(e.button.y));
            next_.mousePosition = at;
            int button = -1;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT:
                    button = 0;
                    break;
                case SDL_BUTTON_RIGHT:
                    button = 1;
                    break;
                case SDL_BUTTON_MIDDLE:
                    button = 2;
                    break;
                case SDL_BUTTON_X1:
                    button = 3;
                    break;
                case SDL_BUTTON_X2:
                    button = 4;
                    break;
            }
            if (button < 0) return true;
            down ? Press(MouseButtonKey(button)) : Release(MouseButtonKey(button));
            if (button == 0)
                down ? FingerDown(kMouseFinger, at) : FingerUp(kMouseFinger, at, false);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // preciseY carries fractions of a notch; the whole count is used when it is 0. A
            // flipped wheel has its sign turned back, so 1 adds -1.
            const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            next_.scrollDelta += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            return true;
        }
        case SDL_FINGERDOWN:
            FingerDown(int64_t(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            FingerMove(int64_t(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            FingerUp(int64_t(e.tfinger.fingerId), FromNormalized(e.tfinger.x, e.tfinger.y), false);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LetGo();
            return false;
        default:
            return false;
    }
}

InputSample SdlInput::Sample() {
    // Runs first, so events it passes to Handle still land in this sample.
    if (beforeSample) beforeSample();
    return next_.Take();
}

}  // namespace engine
