/*
 * Holds a single press from offer until take hands it over or tick lets it lapse.
 */
#include "game/fighters/PressBuffer.h"

namespace game {

bool PressBuffer::offer(HeroPress press, float animationTimeLeft) {
    if (press == HeroPress::None || !wouldKeep(animationTimeLeft))
        return false;
    waiting_ = press;
    // Neither take nor tick clears the age, so a new press resets it here.
    age_ = 0;
    return true;
}

void PressBuffer::tick(float dt) {
    if (waiting_ == HeroPress::None)
        return;
    age_ += dt;
    if (age_ > kKeep)
        waiting_ = HeroPress::None;
}

HeroPress PressBuffer::take() {
    HeroPress p = waiting_;
    waiting_ = HeroPress::None;
    return p;
}

} // namespace game
