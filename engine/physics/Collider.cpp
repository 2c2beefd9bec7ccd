/*
 * Ties a collider's life to the world's physics system: enabling registers it, disabling or
 * destroying removes it, and a new offset only marks the outline dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
    if (system_)
        system_->remove(*this);
}

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_)
        return;
    offset_ = offset;
    markShapeDirty();
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // Once joined, the recorded carrier is the answer; before that the hierarchy is searched.
    if (joined_)
        return carrier_;
    return PhysicsSystem::findCarrier(gameObject());
}

Rect Collider::bounds() const {
    return computeShape(transform().world(), {}).bounds({});
}

void Collider::onEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Collider::onDisable() {
    if (system_)
        system_->remove(*this);
}

} // namespace engine
