#pragma once
// Keyboard keys and mouse buttons by code. Mouse buttons are keys too (Mouse0 is the
// primary button), so one held set covers both.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
};

inline constexpr std::size_t kKeyCodeCount = 330;  // one past the highest code
inline constexpr int kMouseButtonCount = 7;

inline constexpr KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

// The key called `name` as the codes above spell it ("A", "Space", "UpArrow", "Alpha1",
// "Mouse0"), in any case; none for other names.
std::optional<KeyCode> KeyCodeByName(std::string_view name);
// The name KeyCodeByName reads back as `key` ("A", "Space", "Alpha1", "Mouse0"); empty for
// a code that has none.
std::string KeyCodeName(KeyCode key);

}  // namespace engine
