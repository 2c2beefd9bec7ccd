#pragma once
// What a tweener changes: it reads its start value when the tween first plays, then writes the value
// for an eased share of the change. A tweener whose target is gone stops quietly.
//
// The engine's own actions are kept by the tween system's pool and set up again for the next tween
// (each has a reset() taking what its tween writes to); a custom action is the caller's and is
// deleted with its tween.

namespace engine {

class TweenAction {
public:
    virtual ~TweenAction() = default;
    // False once the object or component it writes to has been destroyed.
    virtual bool alive() const = 0;
    // Reads the start value; called once, when the tween first plays (after its delay).
    virtual void capture() = 0;
    // Writes the value at eased share t (may leave 0..1 for back and elastic curves). cycle counts the
    // incremental loops already done: each adds the whole change once more.
    virtual void apply(float t, int cycle) = 0;
    // The end value is an offset from the start value rather than a value of its own.
    virtual void setRelative(bool relative) { (void)relative; }
    // Its tween has ended and it waits in the pool: let go of what it refers to (callables and their
    // captures), so nothing is kept alive by a spare.
    virtual void release() {}
};

} // namespace engine
