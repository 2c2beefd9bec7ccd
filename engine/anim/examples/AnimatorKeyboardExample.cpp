/*
 * Each update polls the keyboard, passes the result to the Animator on the same object as
 * parameters, then compares the animator's state name with the last one logged, so a lasting state
 * is printed once rather than every frame.
 */
#include "engine/anim/examples/AnimatorKeyboardExample.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorKeyboardExample::update() {
    auto* animator = getComponent<Animator>();
    if (!animator)
        return;
    const Input& in = world().input();
    float h = in.getAxisRaw("Horizontal");
    animator->setBool("run", h != 0);
    if (h != 0) {
        Vec3 s = transform().localScale();
        // Taking the absolute value first makes this repeatable while a key is held: an x scale of
        // 2 becomes -2 and stays -2, where plain negation would flip every frame.
        s.x = h < 0 ? -std::abs(s.x) : std::abs(s.x);
        transform().setLocalScale(s);
    }
    if (in.getKeyDown(Key::Space))
        animator->setTrigger("attack");
    if (in.getKeyDown(Key::Up) && style_ < 2)
        animator->setInteger("style", ++style_);
    if (in.getKeyDown(Key::Down) && style_ > 0)
        animator->setInteger("style", --style_);
    // What the example shows on the console: each state it enters.
    if (animator->currentStateName() != lastState_) {
        lastState_ = animator->currentStateName();
        log().info("example_anim: state ", lastState_, " (tag \"", animator->currentStateTag(), "\")");
    }
}

void AnimatorKeyboardExample::OnSwing() {
    ++swings;
    log().info("example_anim: swing ", swings);
}

} // namespace engine
