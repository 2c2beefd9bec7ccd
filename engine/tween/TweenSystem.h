#pragma once
// Runs a world's tweens in the tween phase of the frame (after animation, before the late hooks),
// each on scaled time or, when marked independent, on real time. Targets are held by weak handles: a
// tween whose target (or link) is destroyed ends quietly, without callbacks. A scene that unloads
// takes every tween with it.
//
// The factories return a Tween handle that plays at once (pause() it to hold it), with ease out-quad,
// one loop and auto-kill on. Start values are read when a tween first plays, after its delay.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/System.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeAction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Component;
class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;
class World;

class TweenSystem : public System {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // The world's tween system, added on first use.
    static TweenSystem& of(World& world);

    // --- transforms ---
    Tween move(GameObject& target, Vec3 to, float duration);
    Tween localMove(GameObject& target, Vec3 to, float duration);
    // Euler degrees, the shortest way round.
    Tween rotate(GameObject& target, Vec3 toEuler, float duration);
    Tween localRotate(GameObject& target, Vec3 toEuler, float duration);
    Tween scale(GameObject& target, Vec3 to, float duration);
    // Local position; ends where it started. Its ease is linear (the strength falls on its own).
    Tween shake(GameObject& target, const ShakeDef& def);
    Tween shake(GameObject& target, float duration, float strength = 1, int vibrato = 10,
                float randomness = 90);

    // --- colours: sprite renderers, and any component whose colour access is registered ---
    Tween color(SpriteRenderer& target, Color to, float duration);
    Tween fade(SpriteRenderer& target, float toAlpha, float duration);
    // UI images and texts (their colour; a button's transition tint is apart and stays).
    Tween color(Graphic& target, Color to, float duration);
    Tween fade(Graphic& target, float toAlpha, float duration);
    // A UI element's anchored position (canvas units).
    Tween anchorMove(RectTransform& target, Vec2 to, float duration);
    // A component's colour through a getter and a setter (UI images and texts, materials...).
    Tween color(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                float duration);
    Tween fade(Component& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
               float duration);
    // Colour access by component type, so data (a TweenPlayer) can tween the colour of any
    // registered component. SpriteRenderer and the UI's Graphic
    // (images, texts) are registered by the system itself.
    struct ColorAccess {
        std::function<Color(Component&)> get;
        std::function<void(Component&, Color)> set;
    };
    template <class T>
    void registerColorAccess(std::function<Color(T&)> get, std::function<void(T&, Color)> set) {
        colorAccess_.push_back({typeid(T),
                                {[get](Component& c) { return get(static_cast<T&>(c)); },
                                 [set](Component& c, Color v) { set(static_cast<T&>(c), v); }},
                                [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }});
    }
    // The first component of the object with registered colour access, or null.
    Component* colorComponent(GameObject& object, ColorAccess* access = nullptr);

    // --- generic values: the setter is called every frame; with a link, only while it lives ---
    Tween to(std::function<float()> get, std::function<void(float)> set, float to, float duration,
             Object* link = nullptr);
    Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
             Object* link = nullptr);
    Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
             Object* link = nullptr);
    Tween to(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
             Object* link = nullptr);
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
    Tween transformTween(GameObject& target, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                         void (Transform::*set)(Vec3));
    template <class T> Tween colorOf(T& target, Color to, float duration);
    template <class T> Tween alphaOf(T& target, float toAlpha, float duration);
    TweenNode& create(std::unique_ptr<TweenAction> action, double duration, Object* target);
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

    struct Slot {
        std::unique_ptr<TweenNode> node;
        uint32_t generation = 1;
    };
    struct ColorEntry {
        std::type_index type;
        ColorAccess access;
        std::function<bool(Component&)> matches;
    };

    World& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<TweenNode*> running_; // top-level tweens in the order they were made
    std::vector<ColorEntry> colorAccess_;
    std::vector<uint32_t> dead_; // killed slots, freed after the tween phase
    int updating_ = 0;
};

} // namespace engine
