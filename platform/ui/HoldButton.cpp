/*
 * Pairs each press with one release: held_ changes before its event is raised, and repeats do
 * nothing.
 */
#include "platform/ui/HoldButton.h"

namespace engine {

bool HoldButton::Press() {
    if (*held_ || !IsInteractable()) return false;
    *held_ = true;
    onPress.Invoke();
    return true;
}

bool HoldButton::Release() {
    // Interactability is not asked, so a button disabled while held can still be released.
    if (!*held_) return false;
    *held_ = false;
    onRelease.Invoke();
    return true;
}

}  // namespace engine
