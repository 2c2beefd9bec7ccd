/*
 * Plays the tweens: once a frame tween() walks the running list, advance() turns elapsed time into
 * a position, seek() splits the move into loops, and playCycle() eases the loop and writes through
 * the action or, for a sequence, through moveContent(). That calls seek() on the tweens inside, so
 * nested tweens take the same path. Killing only marks a node and frees its slot; collect() hands
 * it to the pool once no update or callback is running. Playing code therefore checks killed after
 * calling out, and the node is still there to be read.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// An action that writes nothing: delays and timers.
class EmptyAction : public TweenAction {
public:
    void reset() {}
    bool alive() const override { return true; }
    void capture() override {}
    void apply(float, int) override {}
};

// Endless is half the largest value, so adding 1 to a loop number cannot overflow. A count of 0
// plays as 1, as in fullDuration().
int64_t loopCount(const TweenNode& n) {
    return n.loops < 0 ? std::numeric_limits<int64_t>::max() / 2 : std::max(1, n.loops);
}

} // namespace

TweenSystem::TweenSystem(World& world) : TweenTargets(*this, world), world_(world) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>())
        return *s;
    return world.addSystem<TweenSystem>(world);
}

// --- factories ---

TweenNode& TweenSystem::create(double duration, Object* target, bool sequence) {
    std::unique_ptr<TweenNode> owned = pool_.takeNode(sequence);
    TweenNode& n = *owned;
    n.attachSlot(slots_);
    // The pair node() resolves later, so it can only be taken once the slot is attached.
    n.id = {n.slotIndex(), n.slotGeneration()};
    n.sequence = sequence;
    // Negative and NaN durations both fail the comparison and become 0; cycle() then gives them a
    // tiny length.
    n.duration = duration > 0 ? duration : 0;
    if (target)
        n.target = Handle<Object>(target);
    // Only the owning pointer moves into the list; the node stays where it is, so n remains valid,
    // even when the list grows later.
    running_.push_back(std::move(owned));
    return n;
}

template <Tweenable T>
Tween TweenSystem::value(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                         Object* link) {
    return start<ValueAction<T, FunctionAccess<T>>>(duration, link, link,
                                                    FunctionAccess<T>{std::move(get), std::move(set)}, to);
}

// The template's body is in this file alone, so other files can link only against the types
// instantiated here.
template Tween TweenSystem::value<float>(std::function<float()>, std::function<void(float)>, float, float,
                                         Object*);
template Tween TweenSystem::value<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float,
                                        Object*);
template Tween TweenSystem::value<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float,
                                        Object*);
template Tween TweenSystem::value<Color>(std::function<Color()>, std::function<void(Color)>, Color, float,
                                         Object*);

Tween TweenSystem::delay(float seconds) {
    Tween t = start<EmptyAction>(seconds, nullptr);
    node(t.id())->ease = Ease::Linear;
    return t;
}

Tween TweenSystem::custom(std::unique_ptr<TweenAction> action, float duration) {
    if (!action) {
        world_.log().error("tween: a custom tween needs an action; made an empty one");
        return delay(duration);
    }
    auto& n = create(duration, nullptr, false);
    n.action = std::move(action); // the caller's own: deleted, not kept, when the tween ends
    return {this, n.id};
}

Sequence TweenSystem::sequence() {
    auto& n = create(0, nullptr, true);
    // playCycle() turns the eased share into the timeline's time, so a linear ease runs the
    // content at the clock's pace. Another ease would bend the timing of the tweens inside.
    n.ease = Ease::Linear;
    return {this, n.id};
}

// --- lookup ---

TweenNode* TweenSystem::node(TweenId id) const {
    // A killed tween has left its slot: its id no longer resolves.
    return static_cast<TweenNode*>(slots_.resolve(id.index, id.generation));
}

// A stale id gives null without a warning, so controlling a tween that has ended quietly does
// nothing. Only a tween inside a sequence is reported.
TweenNode* TweenSystem::topLevel(TweenId id, const char* what) {
    TweenNode* n = node(id);
    if (n && n->parent) {
        world_.log().warn("tween: ", what, " on a tween inside a sequence is ignored; control the sequence");
        return nullptr;
    }
    return n;
}

TweenNode* TweenSystem::settable(TweenId id, const char* what) {
    TweenNode* n = node(id);
    if (n && (n->parent || n->locked)) {
        world_.log().warn("tween: ", what, " ignored: the tween ",
                          n->parent ? "is inside a sequence" : "has played");
        return nullptr;
    }
    return n;
}

// Tweens inside sequences keep their own slots and are counted; killed ones waiting for collect()
// are not.
size_t TweenSystem::count() const {
    return slots_.liveCount();
}

// --- sequences ---

void TweenSystem::addToSequence(TweenId sequenceId, TweenId childId, double at, bool prepend) {
    TweenNode* s = node(sequenceId);
    TweenNode* c = node(childId);
    if (!s || !s->sequence) {
        world_.log().warn("tween: append to something that is not a live sequence ignored");
        return;
    }
    if (s->locked) {
        world_.log().warn("tween: a sequence that has played cannot be changed; tween not added");
        return;
    }
    if (!c) {
        world_.log().warn("tween: a killed or stale tween cannot join a sequence");
        return;
    }
    if (c == s || c->parent || c->locked || c->touched) {
        world_.log().warn("tween: a tween that has played, or is already in a sequence, cannot join one");
        return;
    }
    // Walks up from the sequence: if the tween to add is one of its ancestors, the two would own
    // each other.
    for (TweenNode* p = s->parent; p; p = p->parent)
        if (p == c) {
            world_.log().warn("tween: a sequence cannot contain itself");
            return;
        }
    if (c->loops < 0) // an endless tween would hold the sequence forever: it plays once there
        c->loops = 1;
    // Measured while the delay is still set. A tween with delay 0.5, duration 2 and 2 loops has
    // length 4.5; added at 1 it starts at 1.5, and the sequence becomes at least 5.5 long.
    double length = c->delay + c->fullDuration();
    if (prepend) {
        // What is already there moves later by the new tween's length, which frees the time from
        // 0.
        for (auto& ch : s->children)
            ch.at += length;
        for (auto& cb : s->callbacks)
            cb.at += length;
        s->duration += length;
        at = 0;
    }
    // The sequence takes the tween from the running list (its place there is cleared, not erased,
    // so a tween phase walking the list by index is not disturbed).
    auto owned = std::find_if(running_.rbegin(), running_.rend(), [c](auto& p) { return p.get() == c; });
    if (owned == running_.rend()) {
        world_.log().error("tween: a top-level tween missing from the running list; not added");
        return;
    }
    c->parent = s;
    // The sequence now drives the tween through seek(), which looks at neither playing nor the
    // delay. So the delay goes into the start time and is then cleared.
    c->playing = false;
    s->children.push_back({std::move(*owned), at + c->delay});
    c->delay = 0;
    // The time before the delay is added, so a joined tween counts its own delay from the same
    // moment.
    s->lastInsert = at;
    s->duration = std::max(s->duration, at + length);
}

void TweenSystem::addCallback(TweenId sequenceId, double at, std::function<void()> f, bool prepend) {
    TweenNode* s = node(sequenceId);
    if (!s || !s->sequence || s->locked) {
        world_.log().warn("tween: callback not added: not a sequence that is still being built");
        return;
    }
    s->callbacks.push_back({prepend ? 0.0 : at, std::move(f)});
    // A callback beyond the end stretches the sequence, or its time would not be reached: one at 3
    // makes a sequence of length 2 last 3.
    s->duration = std::max(s->duration, at);
}

void TweenSystem::addInterval(TweenId sequenceId, double seconds, bool prepend) {
    TweenNode* s = node(sequenceId);
    if (!s || !s->sequence || s->locked) {
        world_.log().warn("tween: interval not added: not a sequence that is still being built");
        return;
    }
    if (seconds <= 0)
        return;
    if (prepend) {
        for (auto& ch : s->children)
            ch.at += seconds;
        for (auto& cb : s->callbacks)
            cb.at += seconds;
    }
    // An interval has no node of its own; at the end it is simply extra length.
    s->duration += seconds;
}

// --- playing ---

void TweenSystem::fire(const std::function<void()>& f) {
    if (!f)
        return;
    // What a callback kills is handed back after it returns: the tween calling it may be among them.
    ++updating_;
    // A depth, not a flag: a callback may complete another tween, whose callbacks run inside this
    // one, and collect() must wait for the outermost to return.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{updating_};
    try {
        f();
    } catch (const std::exception& e) {
        // A failing callback is logged and goes no further, so the other tweens still play this
        // frame.
        world_.log().error("tween callback failed: ", e.what());
    } catch (...) {
        world_.log().error("tween callback failed: unknown exception");
    }
}

// Moves a tween to a time (delay excluded), writing values and, when asked, calling the callbacks of
// what it passes. Loops are walked one by one so each end and each restart is seen.
void TweenSystem::seek(TweenNode& n, double to, bool callbacks) {
    const double full = n.fullDuration();
    const double cyc = n.cycle();
    const int64_t loops = loopCount(n);
    to = std::clamp(to, 0.0, full);
    const double from = n.position;
    // An untouched tween goes on even when the time is the same, so a first seek to 0 still reads
    // and writes its start value.
    if (to == from && n.touched)
        return;
    // A time exactly on a boundary belongs to the loop that ends there. With loops of 2, time 2
    // gives loop 0 and 2.5 gives loop 1, so a finished tween stands at the end of its last loop,
    // not at the start of one more.
    auto cycleOf = [&](double p) -> int64_t {
        if (p <= 0)
            return 0;
        auto k = static_cast<int64_t>(std::ceil(p / cyc)) - 1;
        return std::clamp<int64_t>(k, 0, loops - 1);
    };
    const int64_t k0 = cycleOf(from);
    const int64_t k1 = cycleOf(to);
    // Restart and incremental sequences jump back to their start between loops; a yoyo sequence
    // plays its content back instead and must not jump.
    const bool restartsContent = n.sequence && n.loopType != LoopType::Yoyo;
    if (to >= from) {
        for (int64_t k = k0; k <= k1; ++k) {
            if (k > k0 && restartsContent) {
                moveContent(n, 0, false);
                // Set here as well because the rewind does nothing when the content already stands
                // at 0.
                n.fresh = true;
            }
            // Loops passed on the way run to their end, the last one to what is left. From 1.5 to
            // 4.5 with loops of 2, loops 0 and 1 go to 2 and loop 2 goes to 0.5.
            double local = k == k1 ? to - static_cast<double>(k) * cyc : cyc;
            playCycle(n, static_cast<int>(std::min<int64_t>(k, 1 << 30)), local, callbacks);
            if (n.killed)
                return;
            double end = static_cast<double>(k + 1) * cyc;
            // The strict comparison with the old position keeps a loop from counting twice: a seek
            // starting at 2 does not report again the end that the seek arriving at 2 reported.
            if (from < end && to >= end) {
                n.completedLoops = static_cast<int>(std::min<int64_t>(k + 1, 1 << 30));
                if (callbacks) {
                    // The position is put at the loop's end first, so the callback sees it there
                    // and a move made by the callback can be told by the difference.
                    n.position = end;
                    fire(n.onStepComplete);
                    if (n.killed || n.position != end)
                        return; // the callback killed or moved it
                }
            }
        }
    } else {
        for (int64_t k = k0; k >= k1; --k) {
            // Entering an earlier loop from behind, the content jumps silently to its end and is
            // then played back from there.
            if (k < k0 && restartsContent)
                moveContent(n, n.duration, false);
            double local = k == k1 ? to - static_cast<double>(k) * cyc : 0;
            playCycle(n, static_cast<int>(std::min<int64_t>(k, 1 << 30)), local, callbacks);
            if (n.killed)
                return;
        }
        n.completedLoops = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(to / cyc), 1 << 30));
    }
    // Position and the complete mark are stored before onComplete, and nothing is written after
    // it, so a callback that restarts the tween keeps its changes.
    n.position = to;
    bool done = n.loops >= 0 && to >= full;
    // Completion is announced on arrival only; the mark has to be cleared by moving away from the
    // end before it can be announced again.
    if (done && !n.complete) {
        n.complete = true;
        if (callbacks)
            fire(n.onComplete);
    } else if (!done) {
        n.complete = false;
    }
}

// One loop at a local time: yoyo loops run backwards, the ease shapes the loop.
void TweenSystem::playCycle(TweenNode& n, int cycle, double local, bool callbacks) {
    double share = std::clamp(local / n.cycle(), 0.0, 1.0);
    // The share is turned round before the ease, so the way back retraces the same curve: a
    // quarter into an odd loop gives 0.75.
    if (n.loopType == LoopType::Yoyo && (cycle % 2) == 1)
        share = 1 - share;
    float eased = evaluateEase(n.ease, static_cast<float>(share));
    n.touched = true;
    if (n.action) {
        // The start value is read at the first play, not when the tween is made, so a later tween
        // in a sequence starts from what the earlier ones left. Restarting and rewinding keep the
        // value read.
        if (!n.captured) {
            n.action->capture();
            n.captured = true;
        }
        n.action->apply(eased, n.loopType == LoopType::Incremental ? cycle : 0);
        return;
    }
    // Uses the real duration, not cycle(), so an empty sequence's content stays at 0.
    moveContent(n, static_cast<double>(eased) * n.duration, callbacks);
}

// A sequence's timeline from where it stands to a time: its tweens follow in order (reverse order
// going back, so overlapping tweens restore their start values last to first).
void TweenSystem::moveContent(TweenNode& n, double to, bool callbacks) {
    const double from = n.content;
    // A fresh loop lets a move of no length through, so what is placed at time 0 gets its turn
    // although from and to are both 0.
    if (to > from || (to == from && n.fresh)) {
        for (size_t i = 0; i < n.children.size(); ++i) {
            TweenNode& child = *n.children[i].node;
            const double at = n.children[i].at;
            // A tween whose time has not come stays untouched, so its start value is not read too
            // early.
            if (to < at)
                continue;
            if (!child.startFired) {
                child.startFired = true;
                if (callbacks)
                    fire(child.onStart);
            }
            // Once a tween stands at its end, seek() returns at once and it writes nothing more,
            // leaving the value to a later tween on the same target.
            seek(child, std::min(to - at, child.fullDuration()), callbacks);
            if (n.killed)
                return;
        }
        n.content = to;
        bool wasFresh = n.fresh;
        n.fresh = false;
        if (callbacks)
            for (size_t i = 0; i < n.callbacks.size(); ++i) {
                double at = n.callbacks[i].at;
                // The range excludes from and includes to, so a callback on the border of two
                // moves runs once: with one at 2, moving 1 to 2 calls it and 2 to 3 does not. Only
                // a fresh loop includes its own start.
                if ((at > from || (wasFresh && at == from)) && at <= to) {
                    fire(n.callbacks[i].call);
                    if (n.killed)
                        return;
                }
            }
    } else if (to < from) {
        for (size_t i = n.children.size(); i-- > 0;) {
            TweenNode& child = *n.children[i].node;
            const double at = n.children[i].at;
            // Never played, so it has no start value to restore.
            if (!child.touched)
                continue;
            seek(child, std::clamp(to - at, 0.0, child.fullDuration()), callbacks);
            if (n.killed)
                return;
        }
        n.content = to;
        if (callbacks)
            for (size_t i = 0; i < n.callbacks.size(); ++i) {
                double at = n.callbacks[i].at;
                // The mirror of the forward range: going back from 3 to 2 calls what is placed at
                // 2 but not what is placed at 3.
                if (at >= to && at < from) {
                    fire(n.callbacks[i].call);
                    if (n.killed)
                        return;
                }
            }
        // Back at the start, callbacks placed at 0 are due again on the next forward move.
        if (to <= 0)
            n.fresh = true;
    }
}

void TweenSystem::advance(TweenNode& n, double dt) {
    if (!n.backwards) {
        if (n.delayElapsed < n.delay) {
            n.delayElapsed += static_cast<float>(dt);
            if (n.delayElapsed < n.delay)
                return;
            // Time left over after the delay is played at once: with delay 0.5, 0.45 elapsed and a
            // step of 0.1, the tween moves on by about 0.05.
            dt = n.delayElapsed - n.delay;
            n.delayElapsed = n.delay;
        }
        n.locked = true;
        // Once in the tween's life, after the delay; restart() and rewind() do not clear the mark.
        if (!n.startFired) {
            n.startFired = true;
            fire(n.onStart);
            if (n.killed)
                return;
        }
        seek(n, n.position + dt, true);
        if (n.killed)
            return;
        // Checked afresh after the callbacks: one that restarted the tween or turned it round
        // keeps it from being stopped and killed here.
        if (n.complete && n.playing && !n.backwards) {
            n.playing = false;
            if (n.autoKill)
                markKilled(n, false);
        }
        return;
    }
    n.locked = true;
    seek(n, n.position - dt, true);
    if (n.killed)
        return;
    // Reaching the start only stops the tween. autoKill does not apply, so it can be played
    // forward again.
    if (n.position <= 0 && n.playing && n.backwards) {
        n.playing = false;
        fire(n.onRewind);
    }
}

bool TweenSystem::alive(const TweenNode& n) const {
    if (n.killed)
        return false;
    // An unset link and a lost one both resolve to null; hasLink tells them apart.
    if (n.hasLink && !n.link.get())
        return false;
    if (n.action && !n.action->alive())
        return false;
    // One lost target inside a sequence ends the whole sequence.
    for (auto& c : n.children)
        if (!alive(*c.node))
            return false;
    return true;
}

void TweenSystem::markKilled(TweenNode& n, bool quiet) {
    if (n.killed)
        return;
    // Marked before onKill runs, so a kill from inside that callback returns at once.
    n.killed = true;
    n.playing = false;
    n.detachSlot(); // every handle to it reads as stale from now on; the node goes back in collect()
    // Tweens inside go quietly; onKill is called for the outer tween alone.
    for (auto& c : n.children)
        markKilled(*c.node, true);
    if (!quiet)
        fire(n.onKill);
}

void TweenSystem::tween() {
    const double scaled = world_.time().deltaTime();
    const double real = world_.time().unscaledDeltaTime();
    ++updating_;
    // Tweens made while this runs (by callbacks) first play next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // A plain pointer to the node, because a callback that makes tweens can reallocate the
        // list. The entry is null when the tween has moved into a sequence.
        TweenNode* n = running_[i].get();
        if (!n || n->killed)
            continue;
        if (!alive(*n)) { // a target went: the tween ends without a word
            markKilled(*n, true);
            continue;
        }
        if (!n->playing)
            continue;
        // With the time scale at 0 the scaled step is 0 and ordinary tweens stand still, while
        // independent ones go on.
        double dt = n->independent ? real : scaled;
        if (dt <= 0)
            continue;
        advance(*n, dt);
    }
    --updating_;
    collect();
}

void TweenSystem::collect() {
    if (updating_ > 0)
        return;
    // Moving a node out leaves a null entry, which the erase below removes along with those left
    // by tweens that joined sequences.
    for (auto& n : running_)
        if (n && n->killed)
            pool_.give(std::move(n));
    std::erase(running_, nullptr);
}

// --- controls ---

void TweenSystem::play(TweenId id) {
    TweenNode* n = topLevel(id, "play");
    if (!n)
        return;
    // Nothing is left to play in the present direction; a finished tween needs restart() or
    // playBackwards().
    if (n->backwards ? n->position <= 0 : n->complete)
        return;
    n->playing = true;
}

void TweenSystem::pause(TweenId id) {
    if (TweenNode* n = topLevel(id, "pause"))
        n->playing = false;
}

void TweenSystem::restart(TweenId id, bool includeDelay) {
    TweenNode* n = topLevel(id, "restart");
    if (!n)
        return;
    n->locked = true;
    // Writes the start values without calling callbacks.
    seek(*n, 0, false);
    if (n->killed)
        return;
    n->content = 0;
    n->fresh = true;
    n->complete = false;
    n->completedLoops = 0;
    n->backwards = false;
    // Leaving the delay out means marking it as already elapsed.
    n->delayElapsed = includeDelay ? 0 : n->delay;
    n->playing = true;
}

void TweenSystem::playForward(TweenId id) {
    TweenNode* n = topLevel(id, "playForward");
    if (!n)
        return;
    n->backwards = false;
    if (!n->complete)
        n->playing = true;
}

void TweenSystem::playBackwards(TweenId id) {
    TweenNode* n = topLevel(id, "playBackwards");
    if (!n)
        return;
    n->backwards = true;
    // At the start there is nothing to play back, but the direction is still turned, so play()
    // does nothing until the tween is set forward again.
    n->playing = n->position > 0;
}

void TweenSystem::complete(TweenId id) {
    TweenNode* n = topLevel(id, "complete");
    if (!n)
        return;
    if (n->loops < 0) {
        world_.log().warn("tween: an endless tween cannot be completed");
        return;
    }
    n->locked = true;
    n->delayElapsed = n->delay;
    n->backwards = false;
    // Completing during the delay still calls onStart first, so the callbacks keep their order.
    if (!n->startFired) {
        n->startFired = true;
        fire(n->onStart);
    }
    seek(*n, n->fullDuration(), true);
    if (n->killed)
        return;
    n->playing = false;
    if (n->autoKill)
        markKilled(*n, false);
}

void TweenSystem::rewind(TweenId id) {
    TweenNode* n = topLevel(id, "rewind");
    if (!n)
        return;
    seek(*n, 0, false);
    if (n->killed)
        return;
    n->content = 0;
    n->fresh = true;
    n->complete = false;
    n->completedLoops = 0;
    n->backwards = false;
    n->delayElapsed = 0;
    // Unlike restart(), this leaves the tween paused, with its delay to run again.
    n->playing = false;
}

void TweenSystem::kill(TweenId id, bool complete) {
    TweenNode* n = topLevel(id, "kill");
    if (!n)
        return;
    // Completing first means the end values are written and onComplete is called before onKill. An
    // endless tween has no end and is killed where it stands.
    if (complete && n->loops >= 0 && !n->complete) {
        if (!n->startFired) {
            n->startFired = true;
            fire(n->onStart);
        }
        seek(*n, n->fullDuration(), true);
    }
    markKilled(*n, false);
}

bool TweenSystem::writesTo(const TweenNode& n, const Object& target) const {
    auto matches = [&](const Handle<Object>& h) {
        Object* o = h.get();
        if (!o)
            return false;
        if (o == &target)
            return true;
        // A tween on a component also matches the component's game object, so asking for the
        // object finds a colour tween on one of its components. Asking for a component does not
        // find tweens on the object itself.
        auto* c = dynamic_cast<Component*>(o);
        return c && static_cast<const Object*>(&c->gameObject()) == &target;
    };
    if (matches(n.target) || (n.hasLink && matches(n.link)))
        return true;
    // One match inside is enough, so killTweensOf() ends the whole sequence.
    for (auto& c : n.children)
        if (writesTo(*c.node, target))
            return true;
    return false;
}

int TweenSystem::killTweensOf(Object& target, bool complete) {
    int killed = 0;
    // The size is read anew on each pass because callbacks run by kill() may add tweens; those are
    // checked too.
    for (size_t i = 0; i < running_.size(); ++i) {
        TweenNode* n = running_[i].get();
        if (!n || n->killed || !writesTo(*n, target))
            continue;
        kill(n->id, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::killAll() {
    // Killed quietly, so no onKill runs and the list cannot change during the walk. Called from a
    // callback, the nodes wait for a later collect().
    for (auto& n : running_)
        if (n)
            markKilled(*n, true);
    collect();
}

void TweenSystem::sceneUnloading(Scene&) {
    // Everything a tween can touch belongs to the scene; none outlives it.
    killAll();
}

} // namespace engine
