#pragma once
// A tween made of tweens, intervals and callbacks placed on one timeline. A sequence plays like a
// tween (loops, delay, pause, backwards...). Tweens put in it are driven by it: control the sequence,
// not them. Build it before it first plays; a sequence that has played refuses changes with a warning.
//
//   auto s = tweens.sequence();
//   s.append(tweens.fade(splash, 1, 0.5f)).appendInterval(1).append(tweens.fade(splash, 0, 0.5f));
//   s.onComplete([this] { LoadMenu(); });

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(TweenSystem* system, TweenId id) : Tween(system, id) {}

    // At the end of what is there.
    Sequence& append(const Tween& t);
    // At the same time as the tween appended or inserted last.
    Sequence& join(const Tween& t);
    // At a time of its own (seconds from the sequence's start).
    Sequence& insert(float at, const Tween& t);
    // Before everything (what was there moves later by its duration).
    Sequence& prepend(const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> f);
    Sequence& insertCallback(float at, std::function<void()> f);
};

} // namespace engine
