/*
 * Keeps a body's settings in its own fields and copies them to the Box2D body while there is one.
 * Setters therefore work before the body joins, and joinBody starts from the stored values.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (system_)
        system_->remove(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_)
        return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::setGravityScale(float scale) {
    if (scale == gravityScale_)
        return;
    gravityScale_ = scale;
    if (body_)
        body_->SetGravityScale(effectiveGravityScale());
}

void Rigidbody2D::setIsKinematic(bool on) {
    if (on == isKinematic_)
        return;
    isKinematic_ = on;
    // The Box2D type stays dynamic, so a kinematic body still moves by its velocity.
    if (body_)
        body_->SetGravityScale(effectiveGravityScale());
}

void Rigidbody2D::setMass(float mass) {
    // Written this way, the test rejects NaN too; the old mass stays in force.
    if (!(mass > 0)) {
        log().error("Rigidbody2D on ", gameObject().path(), ": mass must be above 0 (got ", mass, ")");
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_)
        body_->SetLinearDamping(drag_);
}

void Rigidbody2D::addForce(Vec2 force) {
    // Without a body the force is dropped, not saved for later.
    if (body_ && !isKinematic_)
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_)
        return gameObject().transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::applyMass() {
    if (!body_)
        return;
    b2MassData m;
    m.mass = mass_ > 0 ? mass_ : 1.0f;
    // The centre of mass sits at the body's origin, so colliders with an offset do not shift it.
    m.center = {0, 0};
    m.I = 0;
    body_->SetMassData(&m);
}

void Rigidbody2D::onEnable() {
    PhysicsSystem::of(world()).add(*this);
}

void Rigidbody2D::onDisable() {
    if (system_)
        system_->remove(*this);
}

} // namespace engine
