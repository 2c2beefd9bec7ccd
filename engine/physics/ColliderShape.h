#pragma once
// A collider's outline as the simulation sees it: in world axes, relative to the origin of the body
// that carries it. Boxes become four corners (a parallelogram once rotated or sheared by their
// transforms), circles a centre and a radius. Kept by value so that a collider rebuilds its fixture
// only when its outline really changed.

#include <array>

#include "engine/base/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { None, Polygon, Circle };

    Kind kind = Kind::None;
    std::array<Vec2, 4> points{};
    Vec2 center{};
    float radius = 0;

    static ColliderShape polygon(const std::array<Vec2, 4>& corners);
    static ColliderShape circle(Vec2 center, float radius);

    // Too small for the simulation (an outline squashed by a zero scale): it then has no fixture.
    bool degenerate() const;
    bool nearlyEquals(const ColliderShape& other) const;
    // The axis-aligned box around the outline, moved by origin.
    Rect bounds(Vec2 origin) const;
};

} // namespace engine
