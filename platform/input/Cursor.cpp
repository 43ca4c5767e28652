#include "platform/input/Cursor.h"

#include "platform/core/Engine.h"
#include "platform/input/InputService.h"

namespace engine {

namespace {
InputService* Current() { return Engine::CurrentService<InputService>(); }
}  // namespace

CursorLockMode Cursor::lockState() {
    InputService* s = Current();
    return s ? s->lockState : CursorLockMode::None;
}

void Cursor::SetLockState(CursorLockMode mode) {
    if (InputService* s = Current()) s->lockState = mode;
}

bool Cursor::visible() {
    InputService* s = Current();
    return s ? s->cursorVisible : true;
}

void Cursor::SetVisible(bool visible) {
    if (InputService* s = Current()) s->cursorVisible = visible;
}

}  // namespace engine
