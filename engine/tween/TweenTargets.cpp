/*
 * Turns calls such as move, fade or anchorMove into tweens on scene objects. A factory picks an
 * action type and passes it to system_.start, which makes the node and has a pooled action set
 * itself up from the remaining arguments. For a ValueAction those include a small access struct:
 * capture() reads the start value through its get(), and apply() writes each blended value through
 * its set(). The target is passed twice there, once for the node and once for the action's own
 * alive() check. Components known only by base type find their access in colorAccess_, which the
 * constructor starts filling.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RotateAction.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueAction.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A Vec3 of an object's transform, read and written through member functions.
struct TransformAccess {
    // The handle is dereferenced without a test here and in the accesses below, because
    // ValueAction runs an access only while its target is alive.
    Handle<GameObject> object;
    // The null defaults let ValueAction hold an empty access and go back to one in release(),
    // which assigns Access{}. An access type therefore has to be default constructible and
    // assignable.
    Vec3 (Transform::*read)() const = nullptr;
    void (Transform::*write)(Vec3) = nullptr;
    Vec3 get() const { return (object->transform().*read)(); }
    void set(Vec3 v) const { (object->transform().*write)(v); }
};

// Sprite renderers and UI graphics both keep a public `color`.
template <class T> struct ColorField {
    Handle<T> target;
    Color get() const { return target->color; }
    void set(Color c) const { target->color = c; }
};

// Writes the alpha channel alone, so red, green and blue set by other code during a fade are kept.
template <class T> struct AlphaField {
    Handle<T> target;
    float get() const { return target->color.a; }
    void set(float a) const { target->color.a = a; }
};

// Reads the field directly but writes through the setter, so whatever the setter does beyond
// storing the value happens on each step.
struct AnchorAccess {
    Handle<RectTransform> target;
    Vec2 get() const { return target->anchoredPosition; }
    void set(Vec2 p) const { target->setAnchoredPosition(p); }
};

// The alpha of a colour reached through a getter and a setter.
struct FunctionAlpha {
    std::function<Color()> read;
    std::function<void(Color)> write;
    float get() const { return read().a; }
    // The colour is read again on every write, not just at the start, so changes to the other
    // channels survive. With (1, 0, 0, 1) current, set(0.25) writes (1, 0, 0, 0.25).
    void set(float a) const {
        Color c = read();
        c.a = a;
        write(c);
    }
};

} // namespace

// A registered colour access, by its index: the entries live as long as the system and are never
// removed, so the index stays good.
struct TweenTargets::RegisteredColor {
    // An index and not a pointer to the entry: registering another type can make the vector
    // reallocate, which would leave a pointer dangling.
    Handle<Component> target;
    const TweenTargets* targets = nullptr;
    int entry = 0;
    Color get() const { return targets->colorAccess_[entry].access.get(*target); }
    void set(Color c) const { targets->colorAccess_[entry].access.set(*target, c); }
};

// Builds on RegisteredColor, since a registered access only handles whole colours: alpha is
// changed by reading the colour, replacing a, and writing it back.
struct TweenTargets::RegisteredAlpha {
    RegisteredColor color;
    float get() const { return color.get().a; }
    void set(float a) const {
        Color c = color.get();
        c.a = a;
        color.set(c);
    }
};

TweenTargets::TweenTargets(TweenSystem& system, World& world) : system_(system), world_(world) {
    // Registration order is search order, and the first match wins. Matching is by dynamic_cast,
    // so the Graphic entry also serves types derived from Graphic, ahead of anything registered
    // for them later.
    registerColorAccess<SpriteRenderer>([](SpriteRenderer& r) { return r.color; },
                                        [](SpriteRenderer& r, Color c) { r.color = c; });
    registerColorAccess<Graphic>([](Graphic& g) { return g.color; },
                                 [](Graphic& g, Color c) { g.color = c; });
}

TweenTargets::~TweenTargets() = default;

// --- transforms ---

Tween TweenTargets::transformTween(GameObject& target, Vec3 to, float duration,
                                   Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3)) {
    // The member pointers choose which transform property is tweened; the value type and the
    // blending stay the same for all callers.
    return system_.start<ValueAction<Vec3, TransformAccess>>(duration, &target, &target,
                                                             TransformAccess{&target, get, set}, to);
}

Tween TweenTargets::move(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::position, &Transform::setPosition);
}

Tween TweenTargets::localMove(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::localPosition, &Transform::setLocalPosition);
}

// Rotation has its own action because blending Euler angles per component would not take the
// shortest way: halfway from 350 to 10 degrees, tweenmath::mix gives 180. The last argument is all
// that separates this from localRotate.
Tween TweenTargets::rotate(GameObject& target, Vec3 toEuler, float duration) {
    return system_.start<RotateAction>(duration, &target, target, toEuler, false);
}

Tween TweenTargets::localRotate(GameObject& target, Vec3 toEuler, float duration) {
    return system_.start<RotateAction>(duration, &target, target, toEuler, true);
}

Tween TweenTargets::scale(GameObject& target, Vec3 to, float duration) {
    return transformTween(target, to, duration, &Transform::localScale, &Transform::setLocalScale);
}

Tween TweenTargets::shake(GameObject& target, const ShakeDef& def) {
    // Random numbers come from the world's generator, which is handed to the action. The linear
    // ease then replaces the default out-quad, which would bend the shake's own fall in strength.
    Tween t = system_.start<ShakeAction>(def.duration, &target, target, def, world_.random());
    return t.setEase(Ease::Linear);
}

Tween TweenTargets::shake(GameObject& target, float duration, float strength, int vibrato, float randomness) {
    // The braces fill ShakeDef by position, so the order of its fields must keep matching this
    // argument list.
    return shake(target, ShakeDef{duration, strength, vibrato, randomness});
}

// --- colours ---

template <class T> Tween TweenTargets::colorOf(T& target, Color to, float duration) {
    // T has to be the concrete type with a public color member, as ColorField touches that field
    // directly and skips the registry.
    return system_.start<ValueAction<Color, ColorField<T>>>(duration, &target, &target,
                                                            ColorField<T>{&target}, to);
}

template <class T> Tween TweenTargets::alphaOf(T& target, float toAlpha, float duration) {
    return system_.start<ValueAction<float, AlphaField<T>>>(duration, &target, &target,
                                                            AlphaField<T>{&target}, toAlpha);
}

Tween TweenTargets::color(SpriteRenderer& target, Color to, float duration) {
    return colorOf(target, to, duration);
}
Tween TweenTargets::fade(SpriteRenderer& target, float toAlpha, float duration) {
    return alphaOf(target, toAlpha, duration);
}
Tween TweenTargets::color(Graphic& target, Color to, float duration) {
    return colorOf(target, to, duration);
}
Tween TweenTargets::fade(Graphic& target, float toAlpha, float duration) {
    return alphaOf(target, toAlpha, duration);
}

Tween TweenTargets::anchorMove(RectTransform& target, Vec2 to, float duration) {
    return system_.start<ValueAction<Vec2, AnchorAccess>>(duration, &target, &target, AnchorAccess{&target},
                                                          to);
}

Tween TweenTargets::color(Component& target, std::function<Color()> get, std::function<void(Color)> set,
                          Color to, float duration) {
    // The target decides only how long the callables may run. Anything else they capture has to be
    // kept alive by the caller.
    return system_.start<ValueAction<Color, FunctionAccess<Color>>>(
        duration, &target, &target, FunctionAccess<Color>{std::move(get), std::move(set)}, to);
}

Tween TweenTargets::fade(Component& target, std::function<Color()> get, std::function<void(Color)> set,
                         float toAlpha, float duration) {
    return system_.start<ValueAction<float, FunctionAlpha>>(
        duration, &target, &target, FunctionAlpha{std::move(get), std::move(set)}, toAlpha);
}

template <class Access, class T> Tween TweenTargets::registered(Component& target, T to, float duration) {
    // Looked up before start(), so a component without access costs a warning and no node is made.
    int entry = colorEntry(target);
    if (entry < 0) {
        world_.log().warn("tween: \"", target.gameObject().path(),
                          "\" has a component without colour access");
        return {};
    }
    // The same braces serve both access types: for RegisteredColor they copy the inner value, for
    // RegisteredAlpha they fill its color member. T comes from the end value and must be what
    // Access::get() returns, Color or float.
    return system_.start<ValueAction<T, Access>>(duration, &target, &target,
                                                 Access{RegisteredColor{&target, this, entry}}, to);
}

Tween TweenTargets::color(Component& target, Color to, float duration) {
    return registered<RegisteredColor>(target, to, duration);
}

Tween TweenTargets::fade(Component& target, float toAlpha, float duration) {
    return registered<RegisteredAlpha>(target, toAlpha, duration);
}

// A linear search by each entry's matches test. The wrappers in the entry use static_cast, so they
// may only be called on a component that passed this test.
int TweenTargets::colorEntry(Component& component) const {
    for (size_t i = 0; i < colorAccess_.size(); ++i)
        if (colorAccess_[i].matches(component))
            return static_cast<int>(i);
    return -1;
}

Component* TweenTargets::colorComponent(GameObject& object, ColorAccess* access) {
    for (auto& c : object.components()) {
        // A destroyed component can still be in the list, and a tween on it would end at once.
        if (c->isDestroyed())
            continue;
        int entry = colorEntry(*c);
        if (entry < 0)
            continue;
        // The caller gets a copy of the two functions. When no component matches, *access is left
        // as it was.
        if (access)
            *access = colorAccess_[entry].access;
        return c.get();
    }
    return nullptr;
}

} // namespace engine
