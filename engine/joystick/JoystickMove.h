#pragma once
// What a virtual joystick's move events tell their handlers.

#include "engine/base/Math.h"

namespace engine {

class VirtualJoystick;

struct JoystickMove {
    VirtualJoystick* joystick = nullptr; // the joystick that raised the event
    int pointerId = -1;                  // the finger (or the mouse, 0) driving it
    Vec2 axis{};                         // the axis after this move; (0, 0) at the end
    Vec2 position{};                     // the pointer, screen pixels, bottom-left origin
};

} // namespace engine
