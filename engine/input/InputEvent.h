#pragma once
// One input event as a back end or an input script delivers it.

#include "engine/base/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Quit };
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    // Pointer 0 is the mouse; touches use 1 and up.
    int pointer = 0;
    // Screen pixels, origin at the bottom-left corner, y up.
    Vec2 position{};
};

} // namespace engine
