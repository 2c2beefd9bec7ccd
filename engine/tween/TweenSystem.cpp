#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RotateAction.h"
#include "engine/tween/ValueAction.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An action that writes nothing: delays and timers.
class EmptyAction : public TweenAction {
public:
    bool alive() const override { return true; }
    void capture() override {}
    void apply(float, int) override {}
};

template <class T>
std::unique_ptr<TweenAction> valueAction(Object* target, std::function<T()> get, std::function<void(T)> set,
                                         T to) {
    return std::make_unique<ValueAction<T>>(Handle<Object>(target), target != nullptr, std::move(get),
                                            std::move(set), to);
}

int64_t loopCount(const TweenNode& n) {
    return n.loops < 0 ? std::numeric_limits<int64_t>::max() / 2 : std::max(1, n.loops);
}

} // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    registerColorAccess<SpriteRenderer>([](SpriteRenderer& r) { return r.color; },
                                        [](SpriteRenderer& r, Color c) { r.color = c; });
    registerColorAccess<Graphic>([](Graphic& g) { return g.color; },
                                 [](Graphic& g, Color c) { g.color = c; });
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>())
        return *s;
    return world.addSystem<TweenSystem>(world);
}

// --- factories ---

TweenNode& TweenSystem::create(std::unique_ptr<TweenAction> action, double duration, Object* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.node = std::make_unique<TweenNode>();
    TweenNode& n = *slot.node;
    n.id = {index, slot.generation};
    n.sequence = !action;
    n.action = std::move(action);
    n.duration = duration > 0 ? duration : 0;
    if (target)
        n.target = Handle<Object>(target);
    running_.push_back(&n);
    return n;
}

// A Vec3 of the target's transform, read and written through member functions.
Tween TweenSystem::transformTween(GameObject& target, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                                  void (Transform::*set)(Vec3)) {
    Handle<GameObject> h(&target);
    auto& n = create(valueAction<Vec3>(
                         &target, [h, get] { return (h->transform().*get)(); },
                         [h, set](Vec3 v) { (h->transform().*set)(v); }, to),
                     duration, &target);
    return {this, n.id};
}

Tween TweenSystem::move(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::position, &Transform::setPosition);
}

Tween TweenSystem::localMove(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween TweenSystem::rotate(GameObject& target, Vec3 toEuler, float duration) {
    auto& n = create(std::make_unique<RotateAction>(target, toEuler, false), duration, &target);
    return {this, n.id};
}

Tween TweenSystem::localRotate(GameObject& target, Vec3 toEuler, float duration) {
    auto& n = create(std::make_unique<RotateAction>(target, toEuler, true), duration, &target);
    return {this, n.id};
}

Tween TweenSystem::scale(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::localScale, &Transform::setLocalScale);
}

Tween TweenSystem::shake(GameObject& target, const ShakeDef& def) {
    auto& n = create(std::make_unique<ShakeAction>(target, def, world_.random()), def.duration, &target);
    n.ease = Ease::Linear;
    return {this, n.id};
}

Tween TweenSystem::shake(GameObject& target, float duration, float strength, int vibrato, float randomness) {
    return shake(target, ShakeDef{duration, strength, vibrato, randomness});
}

// Sprite renderers and UI graphics both keep a public `color`.
template <class T> Tween TweenSystem::colorOf(T& target, Color to, float duration) {
    Handle<T> h(&target);
    auto& n = create(valueAction<Color>(
                         &target, [h] { return h->color; }, [h](Color c) { h->color = c; }, to),
                     duration, &target);
    return {this, n.id};
}

template <class T> Tween TweenSystem::alphaOf(T& target, float toAlpha, float duration) {
    Handle<T> h(&target);
    auto& n = create(valueAction<float>(
                         &target, [h] { return h->color.a; }, [h](float a) { h->color.a = a; }, toAlpha),
                     duration, &target);
    return {this, n.id};
}

Tween TweenSystem::color(SpriteRenderer& target, Color to, float duration) {
    return colorOf(target, to, duration);
}
Tween TweenSystem::fade(SpriteRenderer& target, float toAlpha, float duration) {
    return alphaOf(target, toAlpha, duration);
}
Tween TweenSystem::color(Graphic& target, Color to, float duration) {
    return colorOf(target, to, duration);
}
Tween TweenSystem::fade(Graphic& target, float toAlpha, float duration) {
    return alphaOf(target, toAlpha, duration);
}

Tween TweenSystem::anchorMove(RectTransform& target, Vec2 to, float duration) {
    Handle<RectTransform> h(&target);
    auto& n = create(
        valueAction<Vec2>(
            &target, [h] { return h->anchoredPosition; }, [h](Vec2 p) { h->setAnchoredPosition(p); }, to),
        duration, &target);
    return {this, n.id};
}

Tween TweenSystem::color(Component& target, std::function<Color()> get, std::function<void(Color)> set,
                         Color to, float duration) {
    auto& n = create(valueAction<Color>(&target, std::move(get), std::move(set), to), duration, &target);
    return {this, n.id};
}

Tween TweenSystem::fade(Component& target, std::function<Color()> get, std::function<void(Color)> set,
                        float toAlpha, float duration) {
    auto& n = create(valueAction<float>(
                         &target, [get] { return get().a; },
                         [get, set](float a) {
                             Color c = get();
                             c.a = a;
                             set(c);
                         },
                         toAlpha),
                     duration, &target);
    return {this, n.id};
}

Component* TweenSystem::colorComponent(GameObject& object, ColorAccess* access) {
    for (auto& c : object.components()) {
        if (c->isDestroyed())
            continue;
        for (auto& e : colorAccess_)
            if (e.matches(*c)) {
                if (access)
                    *access = e.access;
                return c.get();
            }
    }
    return nullptr;
}

Tween TweenSystem::to(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                      Object* link) {
    auto& n = create(valueAction<float>(link, std::move(get), std::move(set), to), duration, link);
    return {this, n.id};
}
Tween TweenSystem::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                      Object* link) {
    auto& n = create(valueAction<Vec2>(link, std::move(get), std::move(set), to), duration, link);
    return {this, n.id};
}
Tween TweenSystem::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                      Object* link) {
    auto& n = create(valueAction<Vec3>(link, std::move(get), std::move(set), to), duration, link);
    return {this, n.id};
}
Tween TweenSystem::to(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                      Object* link) {
    auto& n = create(valueAction<Color>(link, std::move(get), std::move(set), to), duration, link);
    return {this, n.id};
}

Tween TweenSystem::delay(float seconds) {
    auto& n = create(std::make_unique<EmptyAction>(), seconds, nullptr);
    n.ease = Ease::Linear;
    return {this, n.id};
}

Tween TweenSystem::custom(std::unique_ptr<TweenAction> action, float duration) {
    if (!action) {
        world_.log().error("tween: a custom tween needs an action; made an empty one");
        action = std::make_unique<EmptyAction>();
    }
    auto& n = create(std::move(action), duration, nullptr);
    return {this, n.id};
}

Sequence TweenSystem::sequence() {
    auto& n = create(nullptr, 0, nullptr);
    n.ease = Ease::Linear;
    return {this, n.id};
}

// --- lookup ---

TweenNode* TweenSystem::node(TweenId id) const {
    if (id.index >= slots_.size())
        return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.node || s.node->killed)
        return nullptr;
    return s.node.get();
}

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

size_t TweenSystem::count() const {
    size_t c = 0;
    for (auto& s : slots_)
        c += s.node && !s.node->killed ? 1 : 0;
    return c;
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
    for (TweenNode* p = s->parent; p; p = p->parent)
        if (p == c) {
            world_.log().warn("tween: a sequence cannot contain itself");
            return;
        }
    if (c->loops < 0) // an endless tween would hold the sequence forever: it plays once there
        c->loops = 1;
    double length = c->delay + c->fullDuration();
    if (prepend) {
        for (auto& ch : s->children)
            ch.at += length;
        for (auto& cb : s->callbacks)
            cb.at += length;
        s->duration += length;
        at = 0;
    }
    c->parent = s;
    c->playing = false;
    s->children.push_back({c, at + c->delay});
    c->delay = 0;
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
    s->duration += seconds;
}

// --- playing ---

void TweenSystem::fire(const std::function<void()>& f) {
    if (!f)
        return;
    try {
        f();
    } catch (const std::exception& e) {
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
    if (to == from && n.touched)
        return;
    auto cycleOf = [&](double p) -> int64_t {
        if (p <= 0)
            return 0;
        auto k = static_cast<int64_t>(std::ceil(p / cyc)) - 1;
        return std::clamp<int64_t>(k, 0, loops - 1);
    };
    const int64_t k0 = cycleOf(from);
    const int64_t k1 = cycleOf(to);
    const bool restartsContent = n.sequence && n.loopType != LoopType::Yoyo;
    if (to >= from) {
        for (int64_t k = k0; k <= k1; ++k) {
            if (k > k0 && restartsContent) {
                moveContent(n, 0, false);
                n.fresh = true;
            }
            double local = k == k1 ? to - static_cast<double>(k) * cyc : cyc;
            playCycle(n, static_cast<int>(std::min<int64_t>(k, 1 << 30)), local, callbacks);
            if (n.killed)
                return;
            double end = static_cast<double>(k + 1) * cyc;
            if (from < end && to >= end) {
                n.completedLoops = static_cast<int>(std::min<int64_t>(k + 1, 1 << 30));
                if (callbacks) {
                    n.position = end;
                    fire(n.onStepComplete);
                    if (n.killed || n.position != end)
                        return; // the callback killed or moved it
                }
            }
        }
    } else {
        for (int64_t k = k0; k >= k1; --k) {
            if (k < k0 && restartsContent)
                moveContent(n, n.duration, false);
            double local = k == k1 ? to - static_cast<double>(k) * cyc : 0;
            playCycle(n, static_cast<int>(std::min<int64_t>(k, 1 << 30)), local, callbacks);
            if (n.killed)
                return;
        }
        n.completedLoops = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(to / cyc), 1 << 30));
    }
    n.position = to;
    bool done = n.loops >= 0 && to >= full;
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
    if (n.loopType == LoopType::Yoyo && (cycle % 2) == 1)
        share = 1 - share;
    float eased = evaluateEase(n.ease, static_cast<float>(share));
    n.touched = true;
    if (n.action) {
        if (!n.captured) {
            n.action->capture();
            n.captured = true;
        }
        n.action->apply(eased, n.loopType == LoopType::Incremental ? cycle : 0);
        return;
    }
    moveContent(n, static_cast<double>(eased) * n.duration, callbacks);
}

// A sequence's timeline from where it stands to a time: its tweens follow in order (reverse order
// going back, so overlapping tweens restore their start values last to first).
void TweenSystem::moveContent(TweenNode& n, double to, bool callbacks) {
    const double from = n.content;
    if (to > from || (to == from && n.fresh)) {
        for (size_t i = 0; i < n.children.size(); ++i) {
            auto child = n.children[i];
            if (to < child.at)
                continue;
            if (!child.node->startFired) {
                child.node->startFired = true;
                if (callbacks)
                    fire(child.node->onStart);
            }
            seek(*child.node, std::min(to - child.at, child.node->fullDuration()), callbacks);
            if (n.killed)
                return;
        }
        n.content = to;
        bool wasFresh = n.fresh;
        n.fresh = false;
        if (callbacks)
            for (size_t i = 0; i < n.callbacks.size(); ++i) {
                double at = n.callbacks[i].at;
                if ((at > from || (wasFresh && at == from)) && at <= to) {
                    fire(n.callbacks[i].call);
                    if (n.killed)
                        return;
                }
            }
    } else if (to < from) {
        for (size_t i = n.children.size(); i-- > 0;) {
            auto child = n.children[i];
            if (!child.node->touched)
                continue;
            seek(*child.node, std::clamp(to - child.at, 0.0, child.node->fullDuration()), callbacks);
            if (n.killed)
                return;
        }
        n.content = to;
        if (callbacks)
            for (size_t i = 0; i < n.callbacks.size(); ++i) {
                double at = n.callbacks[i].at;
                if (at >= to && at < from) {
                    fire(n.callbacks[i].call);
                    if (n.killed)
                        return;
                }
            }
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
            dt = n.delayElapsed - n.delay;
            n.delayElapsed = n.delay;
        }
        n.locked = true;
        if (!n.startFired) {
            n.startFired = true;
            fire(n.onStart);
            if (n.killed)
                return;
        }
        seek(n, n.position + dt, true);
        if (n.killed)
            return;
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
    if (n.position <= 0 && n.playing && n.backwards) {
        n.playing = false;
        fire(n.onRewind);
    }
}

bool TweenSystem::alive(const TweenNode& n) const {
    if (n.killed)
        return false;
    if (n.hasLink && !n.link.get())
        return false;
    if (n.action && !n.action->alive())
        return false;
    for (auto& c : n.children)
        if (!alive(*c.node))
            return false;
    return true;
}

void TweenSystem::markKilled(TweenNode& n, bool quiet) {
    if (n.killed)
        return;
    n.killed = true;
    n.playing = false;
    ++slots_[n.id.index].generation;
    if (slots_[n.id.index].generation == 0)
        slots_[n.id.index].generation = 1;
    dead_.push_back(n.id.index);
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
        TweenNode* n = running_[i];
        if (n->killed || n->parent)
            continue;
        if (!alive(*n)) { // a target went: the tween ends without a word
            markKilled(*n, true);
            continue;
        }
        if (!n->playing)
            continue;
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
    std::erase_if(running_, [](TweenNode* n) { return n->killed || n->parent; });
    for (uint32_t index : dead_) {
        slots_[index].node.reset();
        free_.push_back(index);
    }
    dead_.clear();
}

// --- controls ---

void TweenSystem::play(TweenId id) {
    TweenNode* n = topLevel(id, "play");
    if (!n)
        return;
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
    seek(*n, 0, false);
    if (n->killed)
        return;
    n->content = 0;
    n->fresh = true;
    n->complete = false;
    n->completedLoops = 0;
    n->backwards = false;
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
    n->playing = false;
}

void TweenSystem::kill(TweenId id, bool complete) {
    TweenNode* n = topLevel(id, "kill");
    if (!n)
        return;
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
        auto* c = dynamic_cast<Component*>(o);
        return c && static_cast<const Object*>(&c->gameObject()) == &target;
    };
    if (matches(n.target) || (n.hasLink && matches(n.link)))
        return true;
    for (auto& c : n.children)
        if (writesTo(*c.node, target))
            return true;
    return false;
}

int TweenSystem::killTweensOf(Object& target, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        TweenNode* n = running_[i];
        if (n->killed || n->parent || !writesTo(*n, target))
            continue;
        kill(n->id, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::killAll() {
    for (TweenNode* n : running_)
        if (!n->parent)
            markKilled(*n, true);
    collect();
}

void TweenSystem::sceneUnloading(Scene&) {
    // Everything a tween can touch belongs to the scene; none outlives it.
    killAll();
}

} // namespace engine
