#pragma once
// Keyboard keys the game can read, independent of any back end.

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Unknown,
    A,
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
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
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
    // Game controller buttons (the d-pad and the left stick arrive as the arrow keys).
    GamepadA,
    GamepadB,
    GamepadX,
    GamepadY,
    GamepadBack,
    GamepadStart,
    GamepadLeftShoulder,
    GamepadRightShoulder,
    Count
};

// "A", "7", "Left", "Escape", "Space", "F11" ...; case-insensitive.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

} // namespace engine
