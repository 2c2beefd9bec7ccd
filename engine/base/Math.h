/*
 * Does the arithmetic on positions, rotations, tints and areas that other code builds on.
 * Operators return new values, and the compound assignments are written through the plain ones, so
 * a change to operator+ also changes operator+=. A Vec2 converts to a Vec3 with z at 0, and xy()
 * goes back by dropping z. The longer Quat functions are defined in Math.cpp. Equality is exact
 * throughout, and the lerp functions do not limit t, so a caller that needs an end stop applies
 * math::clamp01 first.
 */
#pragma once
// Small value types of the engine: vectors, rotations, colours, rectangles. All are passed by value.

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the limit must then be squared too:
    // (3, 4) gives 25, against a length of 5.
    constexpr float sqrLength() const { return x * x + y * y; }
    // A vector of length 1e-6 or less gives zero instead of a division by almost nothing, so the
    // result is not always of unit length.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // With t beyond 1 the line is continued: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: a Vec2 can be passed wherever a Vec3 is
    // taken.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands matters: x cross y is z, while y cross x is -z. Quat::rotate()
    // depends on this sign.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// A rotation in 3D space as a unit quaternion. 2D objects rotate about z; turning a fighter about the
// vertical axis (y) by 180 degrees mirrors it, which the orthographic view shows as a flip of x.
struct Quat {
    // The default w of 1 makes a fresh Quat the identity; all zeros would not be a rotation.
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }
    // Euler angles in degrees, applied z first, then x, then y (the usual order of 3D tools).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat axisAngle(Vec3 axis, float deg);
    Vec3 toEuler() const; // degrees, each in [0, 360)

    // The right-hand rotation is applied first, so a * b turns by b and then by a. Swapping the
    // operands generally gives another rotation.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts a unit quaternion only; for another length the result would
    // also need dividing by the squared length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // For unit quaternions this is the cosine of half the angle between them, up to sign, which is
    // what angle() and slerp() build on.
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Spherical interpolation the shortest way round.
    static Quat slerp(Quat a, Quat b, float t);
    static float angle(Quat a, Quat b); // degrees
    // Compares components, so q and -q differ here although they rotate alike; angle() treats them
    // as equal.
    bool operator==(const Quat&) const = default;
};

struct Color {
    // Opaque white is the neutral value of operator*, so an unset tint changes nothing.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied along with the colour: two half-transparent factors give 0.25. Nothing
    // is clamped to 1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // This is black with no alpha, so a lerp from it to white passes through grey;
    // white().withAlpha(0) fades without darkening.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: position is its minimum corner.
struct Rect {
    // Sizes are expected to be non-negative: with a negative width or height, contains() is false
    // for every point.
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Strict comparisons, unlike contains(): spans 0 to 10 and 10 to 20 touch but do not overlap.
    constexpr bool overlaps(Rect o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace math {
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Lands exactly on the target instead of passing it: with a maxDelta of 2 and a target of 10, 3
// becomes 5 and 9 becomes 10. A negative maxDelta moves away from the target.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so the default
// eps accepts only equal values there; pass a larger one for large numbers.
inline bool approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}
// Zero counts as positive, so the result is never 0.
inline float sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
} // namespace math

} // namespace engine
