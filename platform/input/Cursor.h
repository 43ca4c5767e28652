#pragma once
// The mouse cursor: locked to the window centre (mouse look) or free, shown or hidden.
// The window applies it; the state belongs to the running engine.

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace engine
