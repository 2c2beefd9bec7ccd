/*
 * Builds an endless sequence in start(), keeps its handle, and kills it in onDestroy().
 */
#include "engine/tween/examples/TweenSequenceExample.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenSequenceExample::start() {
    auto& tweens = TweenSystem::of(world());
    Vec3 from = transform().localPosition();
    sequence_ = tweens.sequence();
    // With duration 0.6 the move ends at 0.6 s, the pause at 0.8 s, and the grow and turn together
    // at 1.4 s.
    sequence_.append(tweens.localMove(gameObject(), from + offset, duration));
    sequence_.appendInterval(duration / 3);
    sequence_.append(tweens.scale(gameObject(), {1.4f, 1.4f, 1}, duration));
    sequence_.join(tweens.localRotate(gameObject(), {0, 0, 90}, duration));
    sequence_.appendCallback([this] { ++passes; });
    sequence_.setLoops(-1, LoopType::Yoyo);
}

// The callback captures this, so the sequence must not outlive the component.
void TweenSequenceExample::onDestroy() {
    if (sequence_.isActive())
        sequence_.kill();
}

} // namespace engine
