#pragma once
// A tween sequence built in code, the smallest use of sequences: a move out, a pause, a grow joined
// with a quarter turn, a callback that counts the passes, played back and forth for ever. The
// showcase runs it on a sprite.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Sequence.h"

namespace engine {

class TweenSequenceExample : public Component {
public:
    Vec3 offset{1.2f, 0, 0}; // how far the move goes
    float duration = 0.6f;   // of each step
    int passes = 0;          // callbacks seen

    void start() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<TweenSequenceExample>& t) {
        t.field("offset", &TweenSequenceExample::offset);
        t.field("duration", &TweenSequenceExample::duration);
        t.field("passes", &TweenSequenceExample::passes);
    }

private:
    Sequence sequence_;
};

} // namespace engine
