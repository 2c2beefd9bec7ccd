/*
 * Moves an effect each frame and turns a touch into damage. SetDriction stores the side that
 * update later flies toward. A touch passes a tag filter, then a search for the Actor, then one of
 * two kinds of hit, and only a completed hit invokes event_comepele.
 */
#include "game/opponents/SkillEffect.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fighters/Actor.h"

namespace game {

void SkillEffect::awake() {
    mTransform = &transform();
}

void SkillEffect::start() {
    if (useDestroy)
        world().destroy(&gameObject(), kLifetime);
}

void SkillEffect::update() {
    if (type != EffectType::Move || !mTransform)
        return;
    // Along its own x axis (its rotation, not its mirror): right for Right, left otherwise.
    float step = sign(driction) * speed * world().time().deltaTime();
    // At speed 6 and a frame of 1/60 s the step is 0.1 units long.
    mTransform->translate(mTransform->rotation().rotate(engine::Vec3(step, 0, 0)));
}

void SkillEffect::SetDriction(ActorDriction d) {
    driction = d;
    engine::Vec3 s = transform().localScale();
    transform().setLocalScale({sign(d) * s.x, s.y, 0});
}

void SkillEffect::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tagOf(obseverObject)))
        return;
    // The tag is read on the collider's own object but the Actor is sought one level up, so a
    // tagged collider without a parent is ignored.
    auto* parent = other.gameObject().parent();
    auto* target = parent ? parent->getComponent<Actor>() : nullptr;
    if (!target)
        return;
    if (isTakeBigDamage) {
        if (isBreakInvicible)
            target->isInvicible = false;
        target->TakeBigDamage(&gameObject(), atkPoint, false);
    } else {
        target->TakeDamage(&gameObject(), atkPoint, false);
    }
    event_comepele.invoke();
}

} // namespace game
