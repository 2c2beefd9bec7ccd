#pragma once
// The player's fighter. Every frame it reads the on-screen joystick, or the keyboard axes (and a game
// controller's left stick, which the engine maps to them) while the joystick is untouched, turns
// towards the horizontal input, switches the run animation, and walks across the arena and in depth
// at fixed speeds while the animation is actually running. Its damage handlers show the number, flash
// the screen, take the HP off through HeroData and play the hurt sound; Actor decides the reaction.
//
// The hero's tree: the root "Hero" (tag "Hero": Hero, HeroData, HeroSound, a rigid body), "body"
// (sprite, animator, HeroAttack), "shadow", "atkPos", "sound/sound1..3" and its colliders.

#include "engine/joystick/VirtualJoystick.h"
#include "engine/scene/FieldCodec.h"
#include "game/fighters/Actor.h"
#include "game/fighters/PressBuffer.h"

namespace game {

class HeroData;
class HeroSound;

class Hero : public Actor {
public:
    float axis_h = 0;
    float axis_v = 0;
    float axis_h_offset = 0.1f; // dead zone of the horizontal input
    float axis_v_offset = 0.5f; // dead zone of the vertical input
    HeroData* heroData = nullptr;
    HeroSound* heroSound = nullptr;
    // The fight's joystick, as the match manager published it; null in a scene without one.
    engine::Handle<engine::VirtualJoystick> myJoystick;

    engine::Animator* animator() const { return _animator; }
    // The action press waiting for the current animation to end (HeroAttack fills and plays it).
    PressBuffer& pressBuffer() { return pressBuffer_; }
    const PressBuffer& pressBuffer() const { return pressBuffer_; }
    // Scaled seconds until the current animation ends (0 without an animator).
    float animationTimeLeft() const;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<Hero>& t) {
        t.inherit<Actor>();
        t.field("axis_h", &Hero::axis_h);
        t.field("axis_v", &Hero::axis_v);
        t.field("axis_h_offset", &Hero::axis_h_offset);
        t.field("axis_v_offset", &Hero::axis_v_offset);
    }

private:
    void InputController();
    void Hero_OnTakeDamage(int val);
    void Hero_OnTakeBigDamage(int val);
    // Steps 1 to 4 of both handlers: the number, the flash, the HP.
    void showDamage(int val);
    void setRun(bool on);
    bool subscribed_ = false;
    PressBuffer pressBuffer_;
};

} // namespace game
