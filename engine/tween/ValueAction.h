#pragma once
// A tweener of one value (float, Vec2, Vec3, Color) through an access: a small value with get() and
// set(T) that is stored in the action itself, so making the tween allocates nothing for it. The access
// runs only while the optional target object is alive, so it may refer to it freely.

#include <concepts>
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenAction.h"

namespace engine {

// The values a tween carries from a start to an end.
template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

namespace tweenmath {
// a·(1 − t) + b·t rather than a + (b − a)·t: exact at both ends, so a finished tween lands on its end
// value to the bit.
inline float mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec2 mix(Vec2 a, Vec2 b, float t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t)};
}
inline Vec3 mix(Vec3 a, Vec3 b, float t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)};
}
inline Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}
inline float add(float a, float b) {
    return a + b;
}
inline Vec2 add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
} // namespace tweenmath

// The access of a value through a getter and a setter of the caller's (TweenSystem::to). The callables
// are moved in; a capture larger than std::function keeps in place (two pointers) is the caller's
// allocation.
template <Tweenable T> struct FunctionAccess {
    std::function<T()> read;
    std::function<void(T)> write;
    T get() const { return read(); }
    void set(T v) const { write(v); }
};

template <Tweenable T, class Access> class ValueAction : public TweenAction {
public:
    // target: the object the access writes to; null for a value with nothing to outlive (the tween
    // then runs until it ends).
    void reset(Object* target, Access access, T end) {
        target_ = Handle<Object>(target);
        hasTarget_ = target != nullptr;
        access_ = std::move(access);
        end_ = end;
        start_ = to_ = T{};
        relative_ = false;
    }

    bool alive() const override { return !hasTarget_ || target_.get() != nullptr; }
    void capture() override {
        start_ = access_.get();
        to_ = relative_ ? tweenmath::add(start_, end_) : end_;
    }
    void apply(float t, int cycle) override {
        access_.set(tweenmath::mix(start_, to_, t + static_cast<float>(cycle)));
    }
    void setRelative(bool relative) override { relative_ = relative; }
    void release() override {
        access_ = Access{};
        target_.reset();
    }

private:
    Handle<Object> target_;
    bool hasTarget_ = false;
    Access access_{};
    T end_{};
    T start_{};
    T to_{};
    bool relative_ = false;
};

} // namespace engine
