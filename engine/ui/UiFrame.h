#pragma once
// Where a UI element sits on the screen: its rectangle in its own local units (origin at its pivot)
// and the axis-aligned mapping from those units to screen pixels (bottom-left origin, y up, like
// pointer positions). A negative scale mirrors the element.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct UiFrame {
    Rect rect{};            // local units, origin at the element's pivot
    Vec2 origin{};          // screen position of the local origin
    Vec2 scale{1.0f, 1.0f}; // screen pixels per local unit, per axis

    Vec2 toScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    Vec2 toLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0.0f,
                scale.y != 0 ? (screen.y - origin.y) / scale.y : 0.0f};
    }
    // The rectangle on the screen (minimum corner first, also when mirrored).
    Rect screenRect() const {
        Vec2 a = toScreen({rect.x, rect.y});
        Vec2 b = toScreen({rect.xMax(), rect.yMax()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

} // namespace engine
