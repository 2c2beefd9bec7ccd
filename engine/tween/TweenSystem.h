#pragma once
// Runs a world's tweens in the tween phase of the frame (after animation, before the late hooks),
// each on scaled time or, when marked independent, on real time. Targets are held by weak handles: a
// tween whose target (or link) is destroyed ends quietly, without callbacks. A scene that unloads
// takes every tween with it.
//
// The factories (these, and the target factories of TweenTargets) return a Tween handle that plays at
// once (pause() it to hold it), with ease out-quad, one loop and auto-kill on. Start values are read
// when a tween first plays, after its delay. A tween that ends hands its node and action back to the
// system's pool, so starting tweens in a steady frame allocates nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/ValueAction.h"

namespace engine {

class World;

class TweenSystem : public System, public TweenTargets {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // The world's tween system, added on first use.
    static TweenSystem& of(World& world);

    // --- generic values: the setter is called every frame; with a link, only while it lives ---
    // The value's type (float, Vec2, Vec3 or Color) is what the getter returns.
    template <class Get, Tweenable T = std::remove_cvref_t<std::invoke_result_t<Get&>>>
    Tween to(Get get, std::function<void(std::type_identity_t<T>)> set, std::type_identity_t<T> to,
             float duration, Object* link = nullptr) {
        return value<T>(std::function<T()>(std::move(get)), std::move(set), to, duration, link);
    }
    // Does nothing for a while: a timer whose callbacks (onComplete) are the point.
    Tween delay(float seconds);
    // A tween made of your own action.
    Tween custom(std::unique_ptr<TweenAction> action, float duration);
    // An empty sequence (ease linear) to append to.
    Sequence sequence();

    // Kills every tween that writes to this object or one of its components (or is linked to it).
    int killTweensOf(Object& target, bool complete = false);
    void killAll();
    // Tweens alive (not killed), sequences' inner tweens included.
    size_t count() const;

    // --- by id (what the Tween handle calls) ---
    TweenNode* node(TweenId id) const;
    void play(TweenId id);
    void pause(TweenId id);
    void restart(TweenId id, bool includeDelay);
    void playForward(TweenId id);
    void playBackwards(TweenId id);
    void complete(TweenId id);
    void rewind(TweenId id);
    void kill(TweenId id, bool complete);
    void addToSequence(TweenId sequence, TweenId child, double at, bool prepend);
    void addCallback(TweenId sequence, double at, std::function<void()> f, bool prepend);
    void addInterval(TweenId sequence, double seconds, bool prepend);
    // The node to change settings on; null (with a warning) for a tween inside a sequence, whose
    // settings the sequence fixed.
    TweenNode* settable(TweenId id, const char* what);

    // --- System ---
    void tween() override;
    void sceneUnloading(Scene& scene) override;

private:
    friend class TweenTargets;

    // A playing tween whose action is an A from the pool, set up by A::reset(args...).
    template <class A, class... Args> Tween start(double duration, Object* target, Args&&... args) {
        TweenNode& n = create(duration, target, false);
        pool_.equip<A>(n, std::forward<Args>(args)...);
        return {this, n.id};
    }
    // One for each Tweenable, made in TweenSystem.cpp.
    template <Tweenable T>
    Tween value(std::function<T()> get, std::function<void(T)> set, T to, float duration, Object* link);

    TweenNode& create(double duration, Object* target, bool sequence);
    void seek(TweenNode& n, double to, bool callbacks);
    void playCycle(TweenNode& n, int cycle, double local, bool callbacks);
    void moveContent(TweenNode& n, double to, bool callbacks);
    void advance(TweenNode& n, double dt);
    bool alive(const TweenNode& n) const;
    void markKilled(TweenNode& n, bool quiet);
    bool writesTo(const TweenNode& n, const Object& target) const;
    void fire(const std::function<void()>& f);
    void collect();
    TweenNode* topLevel(TweenId id, const char* what);

    World& world_;
    // Declared first, so it is gone last: every node leaves its slot when it goes.
    SlotTable slots_;
    TweenPool pool_;
    // Top-level tweens in the order they were made; a tween put in a sequence moves to its children.
    std::vector<std::unique_ptr<TweenNode>> running_;
    int updating_ = 0; // inside the tween phase or a callback: killed tweens are handed back later
};

extern template Tween TweenSystem::value<float>(std::function<float()>, std::function<void(float)>, float,
                                                float, Object*);
extern template Tween TweenSystem::value<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float,
                                               Object*);
extern template Tween TweenSystem::value<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float,
                                               Object*);
extern template Tween TweenSystem::value<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                                float, Object*);

} // namespace engine
