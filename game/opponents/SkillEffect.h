#pragma once
// A skill's effect object (a wave, a projectile, a blade) that deals its damage by touching a fighter:
// when one of its colliders begins touching a collider tagged as `obseverObject` says, the fighter
// that collider belongs to (its parent's Actor) takes a plain or a heavy hit from the effect. It hits
// once per contact that begins and is not used up by a hit, so a flying effect can strike several
// fighters, and the same one again after leaving and re-entering. The hero's and the bosses' skills
// share it; each sets its side, motion and damage on the template.

#include "engine/core/CallList.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "game/fighters/ActorDriction.h"
#include "game/opponents/EffectType.h"
#include "game/opponents/ObseverObject.h"

namespace game {

class SkillEffect : public engine::Component {
public:
    // Seconds of game time an effect with useDestroy lasts after it starts.
    static constexpr float kLifetime = 5;

    ObseverObject obseverObject = ObseverObject::Boss;
    engine::Transform* mTransform = nullptr;
    EffectType type = EffectType::Static;
    ActorDriction driction = ActorDriction::Right;
    bool isTakeBigDamage = false;
    bool isBreakInvicible = false; // heavy hits only: clear the target's invincibility first
    bool useDestroy = true;
    float speed = 6; // world units per second, Move only
    int atkPoint = 10;
    engine::CallList event_comepele; // after every hit

    // Sets the flight direction and mirrors the effect. The mirror multiplies the current x scale
    // (a second Left turns it back) and the z scale becomes 0.
    void SetDriction(ActorDriction d);
    void SetAtkPoint(int val) { atkPoint = val; }

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<SkillEffect>& t) {
        t.field("obseverObject", &SkillEffect::obseverObject);
        t.field("type", &SkillEffect::type);
        t.field("driction", &SkillEffect::driction);
        t.field("isTakeBigDamage", &SkillEffect::isTakeBigDamage);
        t.field("isBreakInvicible", &SkillEffect::isBreakInvicible);
        t.field("useDestroy", &SkillEffect::useDestroy);
        t.field("speed", &SkillEffect::speed);
        t.field("atkPoint", &SkillEffect::atkPoint);
        t.field("event_comepele", &SkillEffect::event_comepele);
        t.method("SetAtkPoint", &SkillEffect::SetAtkPoint);
    }
};

} // namespace game
