/*
 * Builds, compares and measures the outlines from which fixtures are made. The comparison decides
 * whether a fixture can stay, and the size test whether there can be one.
 */
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
// Box2D merges polygon corners closer than half its linear slop (0.005 units) and cannot build a
// polygon from fewer than three; outlines smaller than this are left out of the simulation.
constexpr float kMinExtent = 0.005f;
constexpr float kSame = 1e-6f;

bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame;
}
} // namespace

ColliderShape ColliderShape::polygon(const std::array<Vec2, 4>& corners) {
    ColliderShape s;
    s.kind = Kind::Polygon;
    s.points = corners;
    return s;
}

ColliderShape ColliderShape::circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

bool ColliderShape::degenerate() const {
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Circle:
        // Negated so that a NaN radius counts as degenerate too.
        return !(radius >= kMinExtent);
    case Kind::Polygon: {
        // The edges run from corner 0 to its neighbours 1 and 3, so corners must come in order
        // around the outline. For (0,0), (2,0), (2,1), (0,1) they are (2,0) and (0,1), with area
        // 2. The area test catches long edges that a shear has folded almost onto each other.
        Vec2 e1 = points[1] - points[0];
        Vec2 e2 = points[3] - points[0];
        float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
        return !(e1.length() >= kMinExtent && e2.length() >= kMinExtent && area >= kMinExtent * kMinExtent);
    }
    }
    return true;
}

bool ColliderShape::nearlyEquals(const ColliderShape& other) const {
    if (kind != other.kind)
        return false;
    if (kind == Kind::Circle)
        return near(center, other.center) && std::fabs(radius - other.radius) <= kSame;
    // Corners are compared index by index, so the same outline with its corners in another order
    // counts as changed.
    for (size_t i = 0; i < points.size(); ++i)
        if (!near(points[i], other.points[i]))
            return false;
    return true;
}

Rect ColliderShape::bounds(Vec2 origin) const {
    if (kind == Kind::Circle)
        return {origin.x + center.x - radius, origin.y + center.y - radius, 2 * radius, 2 * radius};
    if (kind == Kind::None)
        return {origin.x, origin.y, 0, 0};
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {origin.x + lo.x, origin.y + lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine
