/*
 * Runs an animator graph on a game object. Setters and play only record what is wanted; advance
 * then moves the playing state, fires the events it crosses, takes at most one transition and
 * writes the clip's keys to the targets. Parameters, bindings and state indexes belong to the
 * bound graph, so bind resets them together when the controller changes. Event handlers run in the
 * middle of advance and may disable the animator or swap its graph; the epoch counter tells the
 * code after each event whether it may go on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// The name getters return references, so the empty answer needs a string that outlives the call.
const std::string kNoName;

// Loops a frame may run through: a very short looping clip under a long frame fires each of its
// events at most this many times in the frame.
constexpr double kMaxLoopsPerFrame = 16;
// Frame times are floats summed into doubles: 5 frames of 0.02 s come to 0.09999999776 s. Times are
// compared this much late, so an event at 0.1 s fires on the fifth frame, not the sixth; shifting
// every interval alike keeps each crossing in exactly one frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    bind();
}

// Compares the controller with the one last taken up, so assigning the public field directly also
// works: the next advance, play or parameter setter notices the change and starts the new graph.
bool Animator::bind() {
    if (controller == bound_)
        return bound_ != nullptr;
    bound_ = controller;
    // Tells an event loop further up the call stack that its state indexes belong to a graph no
    // longer playing.
    ++epoch_;
    restart();
    return bound_ != nullptr;
}

// Resets everything that is indexed by the bound graph. No state is entered here: the default
// state is left pending and the next advance enters it, so its events at the start time fire
// there. The epoch is left to the callers.
void Animator::restart() {
    params_.clear();
    bindings_.clear();
    current_ = {};
    next_ = {};
    inTransition_ = false;
    pendingState_ = -1;
    if (!bound_)
        return;
    params_.reserve(bound_->parameters().size());
    for (auto& p : bound_->parameters())
        params_.push_back(p.defaultValue);
    bindings_.resize(bound_->targets().size());
    pendingState_ = bound_->defaultState();
    pendingOffset_ = 0;
}

void Animator::onEnable() {
    system_ = &AnimationSystem::of(world());
    system_->add(*this);
    // The flag is set only by onDisable, so parameters set before the first enabling survive it.
    // If the controller changed while disabled, bind has already restarted and the second restart
    // gives the same result.
    if (restartOnEnable_ && bind()) {
        ++epoch_;
        restart();
    }
    restartOnEnable_ = false;
}

void Animator::onDisable() {
    if (system_)
        system_->remove(*this);
    restartOnEnable_ = true;
}

// --- parameters ---

void Animator::warnOnce(std::string_view name, const char* problem) {
    // The name alone is the key, whatever the problem, so a name that has warned once stays silent
    // for other problems too.
    for (auto& w : warned_)
        if (w == name)
            return;
    warned_.emplace_back(name);
    std::string graph = bound_ && !bound_->resourcePath().empty() ? " (" + bound_->resourcePath() + ")" : "";
    log().warn("animator on ", gameObject().path(), graph, ": ", problem, " \"", name, "\"");
}

ParameterValue* Animator::parameter(std::string_view name, ParameterType type, const char* what) {
    // Binding first puts the value into the new graph's parameters. Otherwise the bind in the next
    // advance would reset it to the default. The returned pointer holds only until the next
    // restart.
    if (!bind()) {
        warnOnce(name, "no animator graph to set the parameter");
        return nullptr;
    }
    int i = bound_->parameterIndex(name);
    if (i < 0) {
        warnOnce(name, "no parameter");
        return nullptr;
    }
    if (bound_->parameters()[static_cast<size_t>(i)].type != type) {
        warnOnce(name, what);
        return nullptr;
    }
    return &params_[static_cast<size_t>(i)];
}

const ParameterValue* Animator::parameterValue(std::string_view name, ParameterType type) const {
    // A const query cannot bind. When a new controller waits to be taken up, its default values
    // are answered, which are what bind will install. Unlike the setters, an unknown name or unfit
    // type gives null without a warning.
    const auto& c = bound_ == controller ? bound_ : controller;
    if (!c)
        return nullptr;
    int i = c->parameterIndex(name);
    if (i < 0)
        return nullptr;
    const AnimatorParameter& p = c->parameters()[static_cast<size_t>(i)];
    bool fits = p.type == type || (type == ParameterType::Bool && p.type == ParameterType::Trigger);
    if (!fits)
        return nullptr;
    return c == bound_ ? &params_[static_cast<size_t>(i)] : &p.defaultValue;
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = parameter(name, ParameterType::Bool, "not a bool parameter"))
        p->flag = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (auto* p = parameter(name, ParameterType::Int, "not an int parameter"))
        p->integer = value;
}
void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = parameter(name, ParameterType::Float, "not a float parameter"))
        p->number = value;
}
void Animator::setTrigger(std::string_view name) {
    // A trigger is a flag, not a counter: setting it twice before a transition uses it counts as
    // once.
    if (auto* p = parameter(name, ParameterType::Trigger, "not a trigger"))
        p->flag = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterType::Trigger, "not a trigger"))
        p->flag = false;
}
bool Animator::getBool(std::string_view name) const {
    auto* p = parameterValue(name, ParameterType::Bool);
    return p && p->flag;
}
int Animator::getInteger(std::string_view name) const {
    auto* p = parameterValue(name, ParameterType::Int);
    return p ? p->integer : 0;
}
float Animator::getFloat(std::string_view name) const {
    auto* p = parameterValue(name, ParameterType::Float);
    return p ? p->number : 0.0f;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller && controller->parameterIndex(name) >= 0;
}

// --- queries ---

const AnimatorState* Animator::stateOf(const Playback& p) const {
    // After the controller field is replaced, the playback still holds indexes into the old graph,
    // so it counts as no state until bind has run.
    if (!bound_ || bound_ != controller || p.state < 0)
        return nullptr;
    return &bound_->state(p.state);
}

const std::string& Animator::currentStateName() const {
    if (const AnimatorState* s = stateOf(current_))
        return s->name;
    // Not entered yet: the graph's default state is what will play.
    return controller ? controller->state(controller->defaultState()).name : kNoName;
}

const std::string& Animator::currentStateTag() const {
    if (const AnimatorState* s = stateOf(current_))
        return s->tag;
    return controller ? controller->state(controller->defaultState()).tag : kNoName;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = stateOf(current_);
    return s ? static_cast<float>(current_.time / s->length()) : 0.0f;
}

float Animator::timeLeft() const {
    const AnimatorState* s = stateOf(current_);
    if (!s)
        return 0;
    double length = s->length();
    // A looping state of 1 s at time 2.3 s has 0.7 s left; at a combined speed of 0.5 that makes
    // 1.4 s.
    double left = s->loop ? length - std::fmod(current_.time, length) : std::max(0.0, length - current_.time);
    double rate = static_cast<double>(std::max(0.0f, speed)) * s->speed;
    // Tested before the rate, so a clip that has ended reports 0 even at speed 0, not infinity.
    if (left <= 0)
        return 0;
    if (rate <= 0)
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(left / rate);
}

const std::string& Animator::nextStateName() const {
    const AnimatorState* s = inTransition_ ? stateOf(next_) : nullptr;
    return s ? s->name : kNoName;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!bind()) {
        warnOnce(stateName, "no animator graph to play the state");
        return;
    }
    int s = bound_->stateIndex(stateName);
    if (s < 0) {
        warnOnce(stateName, "no state");
        return;
    }
    // Only a request: the next advance enters the state, and of several calls before it the last
    // one wins.
    pendingState_ = s;
    pendingOffset_ = std::max(0.0f, normalizedTime);
}

// --- playback ---

bool Animator::stillPlaying(uint32_t epoch) const {
    // Being enabled is not enough: a handler may disable and enable the animator again, which
    // restarts it and raises the epoch.
    return epoch == epoch_ && isActiveAndEnabled();
}

bool Animator::fireEvents(const AnimatorState& s, double from, double to, bool includeFrom) {
    if (!s.clip || s.clip->events().empty())
        return true;
    const auto& events = s.clip->events();
    double length = s.clip->length();
    double firstLoop = 0, lastLoop = 0;
    if (s.loop && length > 0) {
        // The slack is subtracted so that starting exactly on a loop boundary still looks at the
        // loop that ends there, where an event at the clip's full length belongs.
        firstLoop = std::max(0.0, std::floor((from - kTimeSlack) / length));
        // A 0.01 s loop under a 1 s frame would span loops 0 to 100; the cap ends it at loop 15.
        lastLoop = std::min(std::floor((to + kTimeSlack) / length), firstLoop + kMaxLoopsPerFrame - 1);
    }
    // The events in (from, to], or [from, to] on entering the state, each loop once.
    double lo = includeFrom ? from - kTimeSlack : from + kTimeSlack;
    double hi = to + kTimeSlack;
    uint32_t epoch = epoch_;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        double base = loop * length;
        for (const ClipEvent& e : events) {
            double at = base + e.time;
            // Events are sorted by time, so the later ones of this loop lie beyond the interval as
            // well.
            if (at > hi)
                break;
            if (at <= lo)
                continue;
            system_->sendEvent(*this, e, s);
            if (!stillPlaying(epoch))
                return false;
        }
    }
    return true;
}

// Starts a state at a fraction of its length: an offset of 0.5 in a 2 s state starts at 1 s.
// Events at the start time fire here, and the next step leaves its own start time out, so they do
// not fire twice.
bool Animator::enter(Playback& p, int state, float normalizedOffset) {
    const AnimatorState& s = bound_->state(state);
    p.state = state;
    p.time = p.previous = static_cast<double>(normalizedOffset) * s.length();
    p.fresh = true;
    return fireEvents(s, p.time, p.time, true);
}

bool Animator::step(Playback& p, double seconds) {
    const AnimatorState& s = bound_->state(p.state);
    p.previous = p.time;
    p.time += seconds * s.speed;
    p.fresh = false;
    if (p.time == p.previous)
        return true;
    // A clip that does not loop fires its events once, on its only pass.
    double end = s.loop ? p.time : std::min(p.time, static_cast<double>(s.clip ? s.clip->length() : 0));
    // With a 1 s clip, a step from 0.9 to 1.3 fires events up to 1.0; the next step starts at 1.3
    // and stops here. The time itself goes on growing, which normalizedTime and exit times above 1
    // depend on.
    if (!s.loop && p.previous >= end)
        return true;
    return fireEvents(s, p.previous, end, false);
}

bool Animator::exitTimeReached(const AnimatorTransition& t, const Playback& p) const {
    const AnimatorState& s = bound_->state(p.state);
    double length = s.length();
    double now = (p.time + kTimeSlack) / length;
    double exit = t.exitTime;
    // Here the exit time counts whole plays since entry: 2.5 is reached after two and a half plays
    // and remains reached, so the conditions may become true later.
    if (!s.loop || exit >= 1)
        return now >= exit;
    // In a looping state an exit time below 1 comes round once a loop: it counts in the frame that
    // passes it.
    double before = (p.previous + kTimeSlack) / length;
    // Finds the first loop whose exit point lies after the previous time. With exit 0.75 and a
    // step from 1.6 to 1.8 plays, floor(0.85) + 1 = 1 gives 1.75, which was passed. From 1.8 to
    // 1.9 the next point is 2.75, so the transition has to wait for another loop.
    double loop = p.fresh ? std::ceil(before - exit) : std::floor(before - exit) + 1;
    return exit + std::max(0.0, loop) <= now;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; a transition without conditions passes, leaving only its exit time
    // to hold it back.
    for (const TransitionCondition& c : t.conditions) {
        const ParameterValue& v = params_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::True:
        case ConditionMode::Set:
            ok = v.flag;
            break;
        case ConditionMode::False:
            ok = !v.flag;
            break;
        case ConditionMode::Equals:
            ok = v.integer == c.integer;
            break;
        case ConditionMode::NotEquals:
            ok = v.integer != c.integer;
            break;
        case ConditionMode::Greater:
            // Greater and Less serve both int and float parameters, so the parameter's type picks
            // the field to compare; Equals and NotEquals look at the integer only.
            ok = bound_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Int
                     ? v.integer > c.integer
                     : v.number > c.number;
            break;
        case ConditionMode::Less:
            ok = bound_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Int
                     ? v.integer < c.integer
                     : v.number < c.number;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

int Animator::chooseTransition() const {
    // Transitions from any state come first and may cut into a running transition; a state's own
    // transitions wait until no transition runs.
    const Playback& here = inTransition_ ? next_ : current_;
    // The first transition that passes wins, so list order is priority.
    for (int i : bound_->anyStateTransitions()) {
        const AnimatorTransition& t = bound_->transition(i);
        // During a transition the state compared is the one being entered. Without this test a
        // condition that stays true would start the same transition again every frame.
        if (t.to == here.state && !t.canTransitionToSelf)
            continue;
        if (t.hasExitTime && !exitTimeReached(t, here))
            continue;
        if (conditionsHold(t))
            return i;
    }
    if (inTransition_)
        return -1;
    for (int i : bound_->state(current_.state).transitions) {
        const AnimatorTransition& t = bound_->transition(i);
        if (t.hasExitTime && !exitTimeReached(t, current_))
            continue;
        if (conditionsHold(t))
            return i;
    }
    return -1;
}

bool Animator::startTransition(int index) {
    const AnimatorTransition& t = bound_->transition(index);
    // Triggers are used up before the state is entered, because entering fires events: a handler
    // may set the trigger again, or swap the graph and with it the parameters.
    for (const TransitionCondition& c : t.conditions)
        if (bound_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)].flag = false;
    if (inTransition_) {
        // Cut in: the transition that ran is finished at once and the new one leaves from its target.
        current_ = next_;
        inTransition_ = false;
    }
    // A duration that is not fixed is a fraction of the state being left: 0.25 of a 2 s state is
    // 0.5 s. After a cut-in that state is the former target, so this must follow the block above.
    double duration = t.fixedDuration ? t.duration : t.duration * bound_->state(current_.state).length();
    // Without a duration the target replaces the current state at once and no transition is ever
    // reported as running.
    if (duration <= 0)
        return enter(current_, t.to, t.offset);
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
    // Entered last, so handlers of the new state's first events already see the transition
    // running.
    return enter(next_, t.to, t.offset);
}

void Animator::advance(float dt) {
    if (!bind())
        return;
    // An event handler may give this animator another graph; the one whose clip is firing must
    // outlive the call.
    std::shared_ptr<const AnimatorController> playing = bound_;
    uint32_t epoch = epoch_;
    // The speed field is public and may be negative; it then counts as 0, so time never runs
    // backwards.
    double seconds = static_cast<double>(dt) * std::max(0.0f, speed);
    if (pendingState_ >= 0) {
        int s = pendingState_;
        // Cleared before entering, so a play call made by one of the entry events is kept for the
        // next advance.
        pendingState_ = -1;
        inTransition_ = false;
        // The entering frame adds no time: the state shows its start offset first and moves from
        // the next advance on.
        if (!enter(current_, s, pendingOffset_))
            return;
    } else {
        if (!step(current_, seconds))
            return;
        if (inTransition_) {
            if (!step(next_, seconds))
                return;
            transitionElapsed_ += seconds;
            if (transitionElapsed_ + kTimeSlack >= transitionDuration_) {
                // The playback is copied with its time, so the target's clip continues where it
                // was.
                current_ = next_;
                inTransition_ = false;
            }
        }
    }
    if (int t = chooseTransition(); t >= 0 && !startTransition(t))
        return;
    // Keys use the graph's bindings and state indexes, so they are written only if the same run is
    // still active.
    if (!stillPlaying(epoch))
        return;
    // The keys of the state that weighs more: the one being left for the first half of a transition.
    bool nextShows = inTransition_ && (transitionElapsed_ + kTimeSlack) * 2 >= transitionDuration_;
    applyKeys(nextShows ? next_ : current_);
}

// --- keys ---

GameObject* Animator::target(int binding) {
    Binding& b = bindings_[static_cast<size_t>(binding)];
    // The search is done once per binding, even when it fails, so a missing child added later is
    // not found until a restart clears the bindings.
    if (!b.resolved) {
        b.resolved = true;
        const std::string& path = bound_->targets()[static_cast<size_t>(binding)];
        GameObject* o = path.empty() ? &gameObject() : gameObject().find(path);
        if (!o)
            warnOnce(path, "clips animate a missing object");
        b.object = Handle<GameObject>(o);
    }
    return b.object.get();
}

SpriteRenderer* Animator::rendererOf(int binding) {
    GameObject* o = target(binding);
    if (!o)
        return nullptr;
    Binding& b = bindings_[static_cast<size_t>(binding)];
    // The renderer has its own flag because tracks of different kinds share a binding by path, and
    // only sprite tracks need a renderer.
    if (!b.rendererResolved) {
        b.rendererResolved = true;
        auto* r = o->getComponent<SpriteRenderer>();
        if (!r)
            warnOnce(bound_->targets()[static_cast<size_t>(binding)],
                     "no sprite renderer for the clip's sprites on the object (\"\" is its own)");
        b.renderer = Handle<SpriteRenderer>(r);
    }
    return b.renderer.get();
}

// Writes only what this clip has tracks for. Values set by an earlier state's clip are not
// restored, so they remain until another clip or other code changes them.
void Animator::applyKeys(const Playback& p) {
    const AnimatorState& s = bound_->state(p.state);
    if (!s.clip)
        return;
    const AnimationClip& clip = *s.clip;
    double length = clip.length();
    // Brings the growing state time into the clip: a looping 1 s clip at 2.3 s samples 0.3 s,
    // while one that does not loop stays at its end.
    float at = static_cast<float>(length <= 0 ? 0.0
                                  : s.loop    ? std::fmod(p.time, length)
                                              : std::min(p.time, length));

    for (size_t i = 0; i < clip.spriteTracks().size(); ++i) {
        const auto& keys = clip.spriteTracks()[i].keys;
        if (keys.empty())
            continue;
        const SpriteKey& k = keys[AnimationClip::keyAt(keys, at)];
        if (!k.sprite)
            continue;
        // The target lists run parallel to the clip's tracks, so one index serves both.
        if (SpriteRenderer* r = rendererOf(s.spriteTargets[i]); r && r->sprite != k.sprite)
            r->sprite = k.sprite;
    }
    for (size_t i = 0; i < clip.activeTracks().size(); ++i) {
        const auto& keys = clip.activeTracks()[i].keys;
        if (keys.empty())
            continue;
        bool on = keys[AnimationClip::keyAt(keys, at)].active;
        // The reader refuses active keys on the animator's own object: switching it off would stop
        // the animator itself.
        if (GameObject* o = target(s.activeTargets[i]); o && o != &gameObject() && o->activeSelf() != on)
            o->setActive(on);
    }
    for (size_t i = 0; i < clip.positionTracks().size(); ++i) {
        const PositionTrack& track = clip.positionTracks()[i];
        if (track.keys.empty())
            continue;
        Vec3 pos = AnimationClip::samplePosition(track, at);
        // Compared first, so a held key does not set the same position every frame.
        if (GameObject* o = target(s.positionTargets[i]); o && o->transform().localPosition() != pos)
            o->transform().setLocalPosition(pos);
    }
}

} // namespace engine
