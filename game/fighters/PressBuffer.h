#pragma once
// One action press kept for the moment it can play. A press that the hero's current animation will
// not take (an attack during hit 3, a skill during a skill, anything while hurt) is kept when that
// animation ends within `kWindow`, and the hero's attack plays it as soon as the hero stands or runs
// again. A buffer of one: while a press waits, later ones are lost, because the waiting one came
// first and a skill's button has already started its cooldown for it. Times are scaled seconds, so
// slow motion and pause stretch the window with the animation.

namespace game {

enum class HeroPress { None, Attack, Dodge, Skill1, Skill2, Skill3 };

class PressBuffer {
public:
    // About nine frames at 60 Hz: a press this close to the end of an animation is what a player
    // means for the moment after it; an earlier one is a mash and stays lost.
    static constexpr float kWindow = 0.15f;
    // The window plus the hand-over to idle and a few frames of slack: a press still waiting after
    // this long was cut off (the hero was hit) and would now play out of the blue.
    static constexpr float kKeep = kWindow + 0.15f;

    // Whether a press now would be kept, with `animationTimeLeft` seconds of the animation to go.
    bool wouldKeep(float animationTimeLeft) const {
        return waiting_ == HeroPress::None && animationTimeLeft <= kWindow;
    }
    // Keeps `press` when wouldKeep; returns whether it was kept.
    bool offer(HeroPress press, float animationTimeLeft);
    // Ages the waiting press by `dt` scaled seconds and drops it once older than kKeep.
    void tick(float dt);
    // The waiting press, now no longer waiting; None when there is none.
    HeroPress take();
    HeroPress waiting() const { return waiting_; }

private:
    HeroPress waiting_ = HeroPress::None;
    float age_ = 0;
};

} // namespace game
