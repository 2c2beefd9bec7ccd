#pragma once
// Where a UI element sits on the screen: its rectangle in its own local units (origin at its pivot)
// and the mapping from those units to screen pixels (bottom-left origin, y up, like pointer
// positions): scaled per axis (a negative scale mirrors the element), then turned by `rotation`
// about the origin. Elements inherit their parents' turn, so a turning dial carries its children
// round it; raycasts use the turned rectangle's axis-aligned bounds.

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace engine {

struct UiFrame {
    Rect rect{};            // local units, origin at the element's pivot
    Vec2 origin{};          // screen position of the local origin
    Vec2 scale{1.0f, 1.0f}; // screen pixels per local unit, per axis
    float rotation = 0;     // radians, counter-clockwise on the screen

    Vec2 toScreen(Vec2 local) const {
        Vec2 v{scale.x * local.x, scale.y * local.y};
        if (rotation != 0) {
            float c = std::cos(rotation), s = std::sin(rotation);
            v = {c * v.x - s * v.y, s * v.x + c * v.y};
        }
        return {origin.x + v.x, origin.y + v.y};
    }
    Vec2 toLocal(Vec2 screen) const {
        Vec2 v{screen.x - origin.x, screen.y - origin.y};
        if (rotation != 0) {
            float c = std::cos(rotation), s = std::sin(rotation);
            v = {c * v.x + s * v.y, -s * v.x + c * v.y};
        }
        return {scale.x != 0 ? v.x / scale.x : 0.0f, scale.y != 0 ? v.y / scale.y : 0.0f};
    }
    // The rectangle on the screen (minimum corner first, also when mirrored); the bounds of the
    // turned rectangle when the element is turned.
    Rect screenRect() const {
        Vec2 a = toScreen({rect.x, rect.y});
        Vec2 b = toScreen({rect.xMax(), rect.yMax()});
        if (rotation == 0)
            return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        Vec2 c = toScreen({rect.x, rect.yMax()});
        Vec2 d = toScreen({rect.xMax(), rect.y});
        float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
        float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace engine
