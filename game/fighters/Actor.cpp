/*
 * Runs what fighters have in common: facing, movement, hit reactions, the knock-back flight, the
 * blink after getting up, and the limits of the arena. A hit enters through TakeDamage or
 * TakeBigDamage; a heavy one goes on through throwBack to FlyBackWard, which only stores the throw
 * and sets flyState. From then on update carries the flight, with UnGround stepping from Fly to
 * Fall twice before End and GetUp. Nothing here sets isDead, so the damage methods read it again
 * after raising their events. Other systems hear of staggers, throws and kills through
 * CharacterHelper::share, which may be null.
 */
#include "game/fighters/Actor.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/MyShadow.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// TakeDamage calls invoke with the text "StopMove", so the name registered here and the one used
// there must stay the same.
void Actor::reflect(engine::TypeBuilder<Actor>& t) {
    t.field("driction", &Actor::driction);
    t.field("startPos", &Actor::startPos);
    t.field("canControl", &Actor::canControl);
    t.field("canDriction", &Actor::canDriction);
    t.field("canDamage", &Actor::canDamage);
    t.field("moveSpeed_h", &Actor::moveSpeed_h);
    t.field("moveSpeed_v", &Actor::moveSpeed_v);
    t.field("isBigDamage", &Actor::isBigDamage);
    t.field("isInvicible", &Actor::isInvicible);
    t.field("isDead", &Actor::isDead);
    t.field("actorType", &Actor::actorType);
    t.field("flyState", &Actor::flyState);
    t.field("orignalPos", &Actor::orignalPos);
    t.field("_fallCount", &Actor::_fallCount);
    t.method("StopMove", &Actor::StopMove);
    t.method("MoveForward", &Actor::MoveForward);
    t.method("PlayInvincibleSequence", &Actor::PlayInvincibleSequence);
    t.method("GetUp", &Actor::GetUp);
}

void Actor::awake() {
    mTransform = &transform();
    mTransform->setPosition({startPos.x, startPos.y, 0});

    _rigidbody2D = getComponent<engine::Rigidbody2D>();
    if (engine::GameObject* body = gameObject().find("body")) {
        _animator = body->getComponent<engine::Animator>();
        _spriteRenderer = body->getComponent<engine::SpriteRenderer>();
    }
    if (engine::GameObject* shadow = gameObject().find("shadow"))
        myShadow = shadow->getComponent<MyShadow>();

    // Without the registry the fighter still works, but it is not added to it, and the depth order
    // and arena limits are skipped.
    if (!CharacterHelper::share)
        log().error("扑街啊");
    else
        CharacterHelper::share->AddCharacter(this);

    // Has to come after the body lookup above, since it needs the sprite and its starting colour.
    SetupInvincibleSequence();
}

// The sequence's completion callback holds `this`, so it must not outlive the fighter.
void Actor::onDestroy() {
    if (sequence_Invincible.isActive())
        sequence_Invincible.kill();
}

// The flight goes first: on the frame it ends, UnGround puts the fighter back on its ground line
// and CheckPos can already apply the depth limits.
void Actor::update() {
    UnGround();
    CheckOrder();
    CheckPos();
}

// --- the blink ---

void Actor::SetupInvincibleSequence() {
    if (!_spriteRenderer) {
        log().warn("the fighter ", gameObject().path(), " has no body sprite to blink");
        return;
    }
    orignalColor = _spriteRenderer->color;
    auto& tweens = engine::TweenSystem::of(world());
    sequence_Invincible = tweens.sequence();
    sequence_Invincible.append(
        tweens.color(*_spriteRenderer, engine::Color(1, 0, 0, 1), 0.2f).setAutoKill(false));
    sequence_Invincible.append(tweens.color(*_spriteRenderer, orignalColor, 0.2f).setAutoKill(false));
    // One pass is 0.2 to red and 0.2 back, so six passes take 2.4. Without auto-kill the finished
    // sequence stays and can be restarted for the next time.
    sequence_Invincible.setLoops(6).setAutoKill(false).onComplete([this] { InvicibleCallBack(); });
    sequence_Invincible.pause();
}

void Actor::PlayInvincibleSequence() {
    if (sequence_Invincible.isActive())
        sequence_Invincible.restart();
}

// --- movement and facing ---

void Actor::setVelocity(Vec2 velocity) {
    if (_rigidbody2D)
        _rigidbody2D->setVelocity(velocity);
}

void Actor::MoveForward(float speed) {
    setVelocity({sign(driction) * speed, 0});
}
void Actor::MoveBackward(float speed) {
    setVelocity({-sign(driction) * speed, 0});
}
void Actor::StopMove() {
    setVelocity({0, 0});
}

void Actor::SetDriction(ActorDriction d) {
    if (!canDriction)
        return;
    driction = d;
    mTransform->setLocalScale({sign(d), 1, 1});
}

// Lifts the facing lock first, so a hit turns even a fighter in flight; UnGround locks it again on
// its next step. At equal x the fighter faces right.
void Actor::LookAtTarget(Vec3 pos) {
    canDriction = true;
    SetDriction(pos.x < mTransform->position().x ? ActorDriction::Left : ActorDriction::Right);
}

// --- damage ---

void Actor::TakeDamage(engine::GameObject* atker, int val, bool isBreakInvicible) {
    // Facing the attacker comes first because the knock-back runs opposite to the facing.
    if (atker)
        LookAtTarget(atker->transform().position());
    if (isBigDamage || isDead) {
        TakeBigDamage(atker, val, false);
        return;
    }
    // Raised before the invincibility tests, so listeners hear of hits that cause no stagger. A
    // listener may set isDead, hence the second test below.
    OnTakeDamage.raise(val);
    if (isDead) {
        isInvicible = false;
        TakeBigDamage(atker, val, false);
        return;
    }
    if (isBreakInvicible)
        isInvicible = false;
    else if (isInvicible)
        return;
    if (!canDamage)
        return;

    if (_animator)
        _animator->setTrigger("damage");
    // A slide of about 0.8 units, speed 4 for 0.2, if nothing else changes the velocity before
    // StopMove.
    MoveBackward(4);
    invoke("StopMove", 0.2f);
    if (CharacterHelper::share)
        CharacterHelper::share->OnActorStagger.raise(this);
}

void Actor::TakeBigDamage(engine::GameObject* atker, int val, bool isBreakInvicible) {
    if (atker)
        LookAtTarget(atker->transform().position());
    OnTakeBigDamage.raise(val);
    // Death overrides both isInvicible and canDamage, so a killing hit always throws the fighter.
    if (isBreakInvicible)
        isInvicible = false;
    else if (isInvicible && !isDead)
        return;
    if (!canDamage && !isDead)
        return;

    if (_animator)
        _animator->setTrigger("bigDamage");
    // Control comes back only in GetUp, so a dead fighter does not regain it here.
    canControl = false;
    throwBack();
    if (CharacterHelper::share) {
        CharacterHelper::share->OnActorThrown.raise(this);
        if (isDead)
            CharacterHelper::share->OnActorKilled.raise(this);
    }
}

// Monsters get the same low throw each time. Others get a higher one, and a stronger one still if
// hit again before getting up.
void Actor::throwBack() {
    if (actorType == ActorType::Monster) {
        FlyBackWard(2, 3.5f, 1.5f, 0.5f);
        isBigDamage = true;
    } else if (!isBigDamage) {
        FlyBackWard(2, 5.5f, 3.5f, 1.2f);
        isBigDamage = true;
    } else {
        FlyBackWard(2.2f, 8, 2.5f, 1.5f);
    }
}

// --- animation queries (the state being left answers during a transition) ---

bool Actor::IsCurrentAnimaName(const std::string& name) const {
    return _animator && _animator->isName(name);
}
bool Actor::IsCurrentAnimaTag(const std::string& tag) const {
    return _animator && _animator->isTag(tag);
}
float Actor::GetCurrentAnimaNormaliziedTime() const {
    return _animator ? _animator->normalizedTime() : 0;
}

// --- the knock-back flight ---

void Actor::FlyBackWard(float _h, float _v, float _gravity, float _maxHeight) {
    _fallCount = 0;
    h = _h;
    v = _v;
    maxHeight = _maxHeight;
    gravity = _gravity;
    if (_animator)
        _animator->setInteger("fallCount", 0);
    // Heights are measured from this line. A second hit in the air with maxHeight 1.5 therefore
    // peaks 1.5 above the first take-off, not above the point of the hit.
    if (flyState == FlyState::End) {
        // A fighter hit again in the air keeps the ground line of its first take-off.
        Vec3 p = mTransform->position();
        orignalPos = {p.x, p.y};
        if (myShadow) {
            Vec3 s = myShadow->transform().position();
            myShadow->SetOrignalPos({s.x, s.y});
        }
    }
    flyState = FlyState::Fly;
}

void Actor::UnGround() {
    if (flyState == FlyState::Fly) {
        canDriction = false;
        if (myShadow)
            myShadow->SetPosOnFly(mTransform->position().x);
        if (mTransform->position().y >= orignalPos.y + maxHeight) {
            // _fallCount is 0 only before the first landing, so the bounce does not raise this
            // again.
            if (isDead && _fallCount == 0) {
                // The top of the throw that killed: a moment of slow motion on a black arena.
                if (CharacterHelper::share) {
                    CharacterHelper::share->OnKillingThrowTop.raise(this);
                    CharacterHelper::share->TintArena(engine::Color(0, 0, 0, 1), 1.0f);
                }
            }
            if (_rigidbody2D)
                _rigidbody2D->setGravityScale(gravity);
            flyState = FlyState::Fall;
        } else {
            // The fighter stands still until the animator has reached a state tagged "bigDamage",
            // so it does not slide off in its old pose. A dead one does not wait.
            StopMove();
            if (IsCurrentAnimaTag("bigDamage") || isDead)
                setVelocity({-h * sign(driction), v});
        }
        return;
    }
    if (flyState == FlyState::Fall) {
        canDriction = false;
        if (myShadow)
            myShadow->SetPosOnFly(mTransform->position().x);
        if (mTransform->position().y > orignalPos.y)
            return;
        if (myShadow)
            myShadow->ResetPos();
        // The last falling step usually ends below the ground line, so the height is set back to
        // it exactly.
        mTransform->setPosition({mTransform->position().x, orignalPos.y, 0});
        StopMove();
        if (_rigidbody2D)
            _rigidbody2D->setGravityScale(0);
        // Second landing: the flight is over. GetUp does nothing for a dead fighter, which stays
        // down with control and facing locked.
        if (_fallCount == 1) {
            _fallCount = 2;
            if (_animator)
                _animator->setInteger("fallCount", 2);
            flyState = FlyState::End;
            GetUp();
        } else if (_fallCount == 0) {
            flyState = FlyState::Fly;
            StopMove();
            setVelocity({-h * sign(driction), v});
            // The bounce repeats the flight at 0.3 of the height: a throw of 1.2 bounces to 0.36.
            maxHeight *= 0.3f;
            _fallCount = 1;
            if (_animator)
                _animator->setInteger("fallCount", 1);
        }
    }
}

void Actor::GetUp() {
    if (isDead)
        return;
    if (_animator) {
        _animator->setTrigger("getUp");
        _animator->setInteger("skill", 0);
    }
    canControl = true;
    canDriction = true;
    isBigDamage = false;
    isInvicible = true;
    PlayInvincibleSequence();
}

// --- depth order and limits ---

void Actor::SetOrder(int order) {
    if (_spriteRenderer)
        _spriteRenderer->setSortingOrder(order);
}

// Only fighters closer than 1.2 that are not being thrown count, and the last such one in the list
// decides. From (0, 0), one at (0.5, 1) is about 1.12 away and higher up, so this fighter gets
// order 2 and is drawn in front. With nobody near, the order stays as it was.
void Actor::CheckOrder() {
    if (!CharacterHelper::share)
        return;
    Vec3 me = mTransform->position();
    for (auto& handle : CharacterHelper::share->charaterList) {
        Actor* other = handle.get();
        if (!other || other == this)
            continue;
        Vec3 them = other->transform().position();
        float distance = Vec2::distance({me.x, me.y}, {them.x, them.y});
        if (distance < 1.2f && !other->isBigDamage)
            SetOrder(them.y > me.y ? 2 : 1);
    }
}

void Actor::CheckPos() {
    CharacterHelper* registry = CharacterHelper::share.get();
    if (registry && registry->HasArenaLimits()) {
        Vec3 p = mTransform->position();
        if (p.x <= registry->ArenaStartX())
            mTransform->setPosition({registry->ArenaStartX(), p.y, 0});
        else if (p.x >= registry->ArenaEndX())
            mTransform->setPosition({registry->ArenaEndX(), p.y, 0});
    }
    // A thrown fighter may rise above the walkable strip, so the depth limits wait for the flight
    // to end; the side limits above hold in the air too.
    if (flyState != FlyState::End)
        return;
    // Read again, because the side limits may just have moved the fighter.
    Vec3 p = mTransform->position();
    if (p.y >= GameSetting::UpPosY)
        mTransform->setPosition({p.x, GameSetting::UpPosY, 0});
    else if (p.y <= GameSetting::BottomPosY)
        mTransform->setPosition({p.x, GameSetting::BottomPosY, 0});
}

} // namespace game
