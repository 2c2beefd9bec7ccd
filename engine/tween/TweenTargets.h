#pragma once
// The tweens of what a scene holds: an object's transform (moves, rotations, scale, a shake), the
// colour of sprites and UI graphics, a UI element's anchored position, and the colour of any component
// whose colour access is registered. The tween system is made of these and of its generic tweens
// (values through a getter and a setter, delays, sequences): call them on TweenSystem::of(world).
//
// Each returns a Tween handle that plays at once (pause() it to hold it), with ease out-quad, one loop
// and auto-kill on. The tween ends quietly when what it writes to is destroyed.

#include <functional>
#include <typeindex>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/ShakeAction.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;
class TweenSystem;
class World;

class TweenTargets {
public:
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
    // A component's colour through its type's registered access (below). A component of a type
    // without one is a warning and an empty handle (isActive() false).
    Tween color(Component& target, Color to, float duration);
    Tween fade(Component& target, float toAlpha, float duration);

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

protected:
    // system: the tween system these are part of, which makes and runs the tweens.
    TweenTargets(TweenSystem& system, World& world);
    ~TweenTargets();

private:
    struct ColorEntry {
        std::type_index type;
        ColorAccess access;
        std::function<bool(Component&)> matches;
    };
    struct RegisteredColor;
    struct RegisteredAlpha;

    Tween transformTween(GameObject& target, Vec3 to, float duration, Vec3 (Transform::*get)() const,
                         void (Transform::*set)(Vec3));
    template <class T> Tween colorOf(T& target, Color to, float duration);
    template <class T> Tween alphaOf(T& target, float toAlpha, float duration);
    // A tween through the registered colour access of the component's type (Access: RegisteredColor
    // or RegisteredAlpha); a warning and an empty handle for a type without one.
    template <class Access, class T> Tween registered(Component& target, T to, float duration);
    // The registered access that serves the component: an index into colorAccess_, or -1.
    int colorEntry(Component& component) const;

    TweenSystem& system_;
    World& world_;
    std::vector<ColorEntry> colorAccess_;
};

} // namespace engine
