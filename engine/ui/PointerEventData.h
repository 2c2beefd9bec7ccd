#pragma once
// What a pointer event tells its handler. Positions are screen pixels, bottom-left origin, y up.

#include "engine/base/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;    // 0: the mouse; 1 and up: fingers
    Vec2 position{};      // where the pointer is now
    Vec2 pressPosition{}; // where it went down
    Vec2 delta{};         // movement since the previous frame
};

} // namespace engine
