#pragma once
// A tweener of one value (float, Vec2, Vec3, Color) through a getter and a setter. The getter and
// setter run only while the optional target object is alive, so they may refer to it freely.

#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenAction.h"

namespace engine {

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

template <class T> class ValueAction : public TweenAction {
public:
    ValueAction(Handle<Object> target, bool hasTarget, std::function<T()> get, std::function<void(T)> set,
                T end)
        : target_(target), hasTarget_(hasTarget), get_(std::move(get)), set_(std::move(set)), end_(end) {}

    bool alive() const override { return !hasTarget_ || target_.get() != nullptr; }
    void capture() override {
        start_ = get_();
        to_ = relative_ ? tweenmath::add(start_, end_) : end_;
    }
    void apply(float t, int cycle) override {
        set_(tweenmath::mix(start_, to_, t + static_cast<float>(cycle)));
    }
    void setRelative(bool relative) override { relative_ = relative; }

private:
    Handle<Object> target_;
    bool hasTarget_;
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{};
    T to_{};
    bool relative_ = false;
};

} // namespace engine
