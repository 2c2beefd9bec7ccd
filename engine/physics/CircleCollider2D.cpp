/*
 * Computes a circle outline in world axes from the offset and radius, and flags it for a rebuild
 * when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Affine.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_)
        return;
    radius_ = radius;
    markShapeDirty();
}

ColliderShape CircleCollider2D::computeShape(const Affine& world, Vec2 origin) const {
    Vec2 o = offset();
    Vec2 center = world.apply(Vec3{o.x, o.y, 0}).xy() - origin;
    // Axis lengths ignore mirroring; with lengths 2 and 3, radius 0.5 becomes 1.5.
    float scale = std::max(world.cx.xy().length(), world.cy.xy().length());
    return ColliderShape::circle(center, radius_ * scale);
}

} // namespace engine
