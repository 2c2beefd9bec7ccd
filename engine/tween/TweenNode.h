#pragma once
// The state of one tween (a tweener or a sequence) inside the tween system. Code outside the system
// holds a Tween handle, never a node. A node is an Object of the system's own slot table, so a handle's
// id reads as stale once the tween is killed, even after the slot is reused. Nodes are kept by the
// system's pool and handed out again: TweenNodeState is everything a new tween starts from.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenId.h"

namespace engine {

struct TweenNode;

struct TweenNodeState {
    TweenId id;
    TweenNode* parent = nullptr; // the sequence this tween was put in
    int shelf = -1;              // the pool's shelf the action goes back to; -1: deleted (custom)
    bool sequence = false;
    double lastInsert = 0; // where join() places the next tween
    double content = 0;    // a sequence's own time: where its timeline stands

    // Settings.
    double duration = 0; // one loop, delay excluded
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool independent = false;
    bool autoKill = true;
    bool hasLink = false;
    Handle<Object> link;
    Handle<Object> target; // what the tween writes to (for killTweensOf); empty for generic tweens
    std::function<void()> onStart, onStepComplete, onComplete, onRewind, onKill;

    // State.
    double position = 0; // time played, delay and earlier loops included, in [0, fullDuration()]
    float delayElapsed = 0;
    bool playing = true;
    bool backwards = false;
    bool complete = false;
    bool captured = false; // a tweener has read its start value
    bool touched = false;  // has been played at least once (values written)
    bool fresh = true;     // at the very start of a loop: callbacks placed there are still due
    bool startFired = false;
    bool locked = false; // a sequence that has played can no longer be built on
    bool killed = false;
    int completedLoops = 0;

    // One loop's length; never zero, so instant tweens still pass through their start and end.
    double cycle() const { return duration > 1e-6 ? duration : 1e-6; }
    double fullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : cycle() * (loops < 1 ? 1 : loops);
    }
};

struct TweenNode : Object, TweenNodeState {
    struct Child {
        std::unique_ptr<TweenNode> node; // a sequence owns the tweens put in it
        double at = 0;                   // start time in the sequence's loop
    };
    struct Callback {
        double at = 0;
        std::function<void()> call;
    };

    std::unique_ptr<TweenAction> action; // null for sequences
    std::vector<Child> children;
    std::vector<Callback> callbacks;
};

} // namespace engine
