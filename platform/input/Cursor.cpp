/*
 * Passes the cursor's lock mode and visibility to and from the running engine's InputService,
 * where both are plain fields; a setter only stores the value and needs an engine.
 */
#include "platform/input/Cursor.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace engine {

namespace {
// Fails clearly (std::logic_error) when no engine runs.
InputService& Current() {
    return Engine::Running<InputService>("Cursor");
}
}  // namespace

CursorLockMode Cursor::lockState() {
    return Current().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    Current().lockState = mode;
}
bool Cursor::visible() {
    return Current().cursorVisible;
}
void Cursor::SetVisible(bool visible) {
    Current().cursorVisible = visible;
}

}  // namespace engine
