/*
 * Builds the box as a polygon by transforming each corner separately, so rotation and uneven
 * scaling carry over.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Affine.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_)
        return;
    size_ = size;
    markShapeDirty();
}

ColliderShape BoxCollider2D::computeShape(const Affine& world, Vec2 origin) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    // Corners are made relative to `origin`, and run counter-clockwise from the lower left in
    // local space.
    auto corner = [&](float x, float y) { return world.apply(Vec3{o.x + x, o.y + y, 0}).xy() - origin; };
    return ColliderShape::polygon(
        {corner(-h.x, -h.y), corner(h.x, -h.y), corner(h.x, h.y), corner(-h.x, h.y)});
}

} // namespace engine
