/*
 * Drives a projectile whose flight, tilt and fall are separate switches read each frame. The start
 * step mirrors the picture, caches the components and disarms the collider until a delayed call
 * arms it. Touches are then passed on as messages, so this code needs no knowledge of the target's
 * type.
 */
#include "game/opponents/SkillEffect01.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/data/Tags.h"

namespace game {

void SkillEffect01::start() {
    mTransform = &transform();
    // The flip negates the current x scale, so it must run once: a second call would turn a
    // left-flying projectile back.
    SetDriction();
    spriteRenderer = getComponent<engine::SpriteRenderer>();
    _collider = getComponent<engine::BoxCollider2D>();
    if (!_collider) {
        log().warn("SkillEffect01 on ", gameObject().path(), " has no box collider: it touches nothing");
        return;
    }
    _collider->setEnabled(false);
    invoke("EnableCollider", kArmDelay);
}

void SkillEffect01::SetDriction() {
    if (!isLeftDrict)
        return;
    engine::Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
}

void SkillEffect01::EnableCollider() {
    if (_collider)
        _collider->setEnabled(true);
}

void SkillEffect01::update() {
    if (!mTransform)
        return;
    float dt = world().time().deltaTime();
    if (canMove) {
        float step = (isLeftDrict ? -1.0f : 1.0f) * speed * dt;
        mTransform->translate(mTransform->rotation().rotate(engine::Vec3(step, 0, 0)));
    }
    // The order matters: the flight step above used the rotation left by the last frame, while the
    // fall below already follows the tilt set here.
    if (canRotate)
        mTransform->setLocalEulerAngles({0, 0, kTiltRate * dt});
    if (canDown)
        mTransform->translate(mTransform->rotation().rotate(engine::Vec3(0, -speed * dt, 0)));
}

void SkillEffect01::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Enemy))
        return;
    other.gameObject().sendMessage(isBigTakeDamage ? "TakeBigDamage" : "TakeDamage", engine::Arg(atkPoint));
}

} // namespace game
