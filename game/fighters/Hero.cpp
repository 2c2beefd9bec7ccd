#include "game/fighters/Hero.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/FloatingTips.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/HeroSound.h"
#include "game/host/Vibration.h"

namespace game {

using engine::Key;
using engine::Vec3;

void Hero::awake() {
    Actor::awake();
    heroData = getComponent<HeroData>();
    heroSound = getComponent<HeroSound>();
    if (!heroData)
        log().warn("the hero ", gameObject().path(), " has no HeroData: hits cost no HP");
}

void Hero::onEnable() {
    if (subscribed_)
        return;
    OnTakeBigDamage.add(this, &Hero::Hero_OnTakeBigDamage);
    OnTakeDamage.add(this, &Hero::Hero_OnTakeDamage);
    subscribed_ = true;
}

void Hero::onDestroy() {
    OnTakeBigDamage.remove(this, &Hero::Hero_OnTakeBigDamage);
    OnTakeDamage.remove(this, &Hero::Hero_OnTakeDamage);
    subscribed_ = false;
    Actor::onDestroy();
}

void Hero::start() {
    if (CharacterHelper::share)
        myJoystick = CharacterHelper::share->joystick;
}

void Hero::update() {
    Actor::update();
    auto& input = world().input();
    // Test keys (--debug-keys): hurt the hero by its own hand (so it turns to face Right).
    if (GameSetting::debugKeys && input.getKeyDown(Key::R))
        TakeDamage(&gameObject(), 50, false);
    if (GameSetting::debugKeys && input.getKeyDown(Key::E))
        TakeBigDamage(&gameObject(), 1, false);
    InputController();
}

float Hero::animationTimeLeft() const {
    return _animator ? _animator->timeLeft() : 0;
}

void Hero::setRun(bool on) {
    if (_animator)
        _animator->setBool("run", on);
}

void Hero::InputController() {
    if (GameSetting::gameState != GameState::Game || !canControl) {
        setRun(false);
        return;
    }
    if (!myJoystick && CharacterHelper::share)
        myJoystick = CharacterHelper::share->joystick; // published after the hero started
    engine::Vec2 stick = myJoystick ? myJoystick->axis() : engine::Vec2{};
    if (stick.x == 0 && stick.y == 0) {
        // An untouched joystick hands over to the walk keys as the player has bound them (and the
        // controller's stick and d-pad, which arrive as the arrow keys): raw, so a walk starts and
        // stops on the frame of the key.
        axis_h = KeyBindings::Horizontal(world().input());
        axis_v = KeyBindings::Vertical(world().input());
    } else {
        axis_h = stick.x;
        axis_v = stick.y;
    }
    if (std::fabs(axis_h) <= axis_h_offset && std::fabs(axis_v) <= axis_v_offset) {
        setRun(false);
        return;
    }
    setRun(true);

    // The facing follows the input even while turning is locked; only the mirror waits.
    ActorDriction d = axis_h > 0 ? ActorDriction::Right : ActorDriction::Left;
    driction = d;
    SetDriction(d);

    if (!IsCurrentAnimaTag("run"))
        return;
    if (heroSound)
        heroSound->PlayStepSound();
    float dt = world().time().deltaTime();
    Vec3 p = transform().position();
    // Fixed speeds: beyond the dead zone the stick's magnitude does not matter.
    if (axis_h > axis_h_offset)
        p.x += moveSpeed_h * dt;
    else if (axis_h < -axis_h_offset)
        p.x -= moveSpeed_h * dt;
    if (axis_v > axis_v_offset)
        p.y += moveSpeed_v * dt;
    else if (axis_v < -axis_v_offset)
        p.y -= moveSpeed_v * dt;
    transform().setPosition(p);
}

void Hero::showDamage(int val) {
    Vec3 p = transform().position();
    if (FloatingTips* tips = FloatingTips::share.get()) {
        tips->DrawTip("heroCostHP", FloatingTips::lossText(val), {p.x, p.y + 0.2f}, TipTween::ToUp);
        tips->FlashDamage();
    }
    if (heroData)
        heroData->CostHP(val);
}

void Hero::Hero_OnTakeDamage(int val) {
    showDamage(val);
    if (heroSound)
        heroSound->PlaySound(heroSound->damage, true);
}

void Hero::Hero_OnTakeBigDamage(int val) {
    showDamage(val);
    if (!isInvicible) // knocked down (an invincible hero only loses HP)
        Vibration::Pulse(world(), Vibration::kKnockedDown);
    if (heroSound)
        heroSound->PlaySound(isInvicible ? heroSound->damage : heroSound->damage_heavy, true);
}

} // namespace game
