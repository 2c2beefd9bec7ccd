/*
 * Translates SDL key and button codes into the engine's Key through two stateless functions. Runs
 * of consecutive scancodes are mapped by offset, the rest one by one, and a code with no mapping
 * gives Key::Unknown.
 */
#include "engine/backend/sdl/SdlKeys.h"

namespace engine {

Key keyFromScancode(SDL_Scancode code) {
    // The offset carries over, so SDL_SCANCODE_C, two past A, becomes Key::A + 2. This needs Key
    // to list its letters in order without gaps, and the digits and function keys below likewise.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1 to 9 and then 0, so 0 falls outside this range and has its own
    // case in the switch.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    // Both Enter keys give one Key, so callers can't tell the keypad's from the main one.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape; // a phone's back button
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return Key::Unknown;
    }
}

Key keyFromControllerButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::GamepadRightShoulder;
    default:
        return Key::Unknown;
    }
}

} // namespace engine
