#include "game/frontend/LockShake.h"

#include "engine/tween/TweenSystem.h"

namespace game {

namespace {
// A tenth of a second a step: three steps read as one quick "no".
constexpr float kShakeStep = 0.1f;
// Degrees either way: enough to see on a phone held at arm's length, little enough to stay a
// wobble rather than a fall.
constexpr float kTiltOut = 8.0f;
constexpr float kTiltBack = -6.0f;
} // namespace

engine::Sequence LockShake::build(engine::World& world, engine::GameObject& target) {
    auto& tweens = engine::TweenSystem::of(world);
    engine::Sequence s = tweens.sequence();
    s.append(tweens.localRotate(target, {0, 0, kTiltOut}, kShakeStep))
        .append(tweens.localRotate(target, {0, 0, kTiltBack}, kShakeStep))
        .append(tweens.localRotate(target, {0, 0, 0}, kShakeStep));
    return s;
}

} // namespace game
