/*
 * Builds up a pending sample from calls made by code, and gives it out when the engine samples its
 * source. Setters change next_ at once; Take then clears the passing events but keeps held keys,
 * set axes, the mouse position and fingers still down.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
size_t AxisIndex(std::string_view name) {
    auto axis = InputSample::AxisByName(name);
    if (!axis) throw std::invalid_argument("no input axis " + std::string(name));
    return static_cast<size_t>(*axis);
}
// Refuses code 0, KeyCode::None, as well as codes outside the bitset, so the test, set and reset
// calls get a valid index.
size_t KeyIndex(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || static_cast<size_t>(i) >= kKeyCodeCount)
        throw std::invalid_argument("no key with code " + std::to_string(i));
    return static_cast<size_t>(i);
}
}  // namespace

void ScriptedInput::SetAxis(std::string_view name, float value) {
    next_.axes[AxisIndex(name)] = value;
}

void ScriptedInput::ClearAxis(std::string_view name) {
    next_.axes[AxisIndex(name)].reset();
}

void ScriptedInput::PressKey(KeyCode key) {
    const size_t i = KeyIndex(key);
    // Pressing a held key again records nothing, so it does not produce a second down.
    if (next_.keysHeld.test(i)) return;
    next_.keysHeld.set(i);
    next_.keysPressed.set(i);
}

void ScriptedInput::ReleaseKey(KeyCode key) {
    const size_t i = KeyIndex(key);
    if (!next_.keysHeld.test(i)) return;
    next_.keysHeld.reset(i);
    next_.keysReleased.set(i);
}

void ScriptedInput::TapKey(KeyCode key) {
    // On a key that is already held the press does nothing and the tap comes out as a plain
    // release.
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::MoveMouse(const Vector2& position) {
    // Moves add up to the net distance: from x 10 to 15 and then to 12 gives 5 - 3 = 2.
    next_.mouseDelta += position - next_.mousePosition;
    next_.mousePosition = position;
}

void ScriptedInput::Scroll(float notches) {
    next_.scrollDelta += notches;
}

// Lifted fingers stay in the list until the next Take and are passed over here. The reference
// holds only until the list changes.
InputSample::Finger& ScriptedInput::FingerOrThrow(int fingerId) {
    for (auto& f : next_.fingers)
        if (f.fingerId == fingerId && !f.lifted) return f;
    throw std::invalid_argument("finger " + std::to_string(fingerId) + " is not on the screen");
}

void ScriptedInput::BeginTouch(int fingerId, const Vector2& position) {
    // A lifted entry does not match, so the same id can be put down again before the sample is
    // taken and gets a second entry.
    for (auto& f : next_.fingers)
        if (f.fingerId == fingerId && !f.lifted) {
            f.position = position;
            return;
        }
    InputSample::Finger f;
    f.fingerId = fingerId;
    f.position = position;
    next_.fingers.push_back(f);
}

void ScriptedInput::MoveTouch(int fingerId, const Vector2& position) {
    FingerOrThrow(fingerId).position = position;
}

void ScriptedInput::EndTouch(int fingerId) {
    FingerOrThrow(fingerId).lifted = true;
}

void ScriptedInput::CancelTouch(int fingerId) {
    auto& f = FingerOrThrow(fingerId);
    // Both flags are needed: Take removes fingers by lifted alone, while canceled makes the touch
    // end as Canceled instead of Ended.
    f.lifted = true;
    f.canceled = true;
}

InputSample ScriptedInput::Sample() {
    return next_.Take();
}

}  // namespace engine
