/*
 * Builds, blends and reads back rotations. euler() composes three axisAngle() turns and toEuler()
 * undoes them for the same axis order, so the two must change together. Angles are degrees outside
 * and radians inside, and the formulas expect unit quaternions.
 */
#include "engine/base/Math.h"

namespace engine {

Quat Quat::axisAngle(Vec3 axis, float deg) {
    Vec3 n = axis.normalized();
    float half = deg * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
}

static float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative angle such as -0.0001 has become 359.9999 above; reading it as 0 also keeps
    // 360 itself out of the result.
    if (d >= 359.9995f)
        d = 0;
    return d;
}

Vec3 Quat::toEuler() const {
    // Unturned (most objects, read every frame by the UI's layout): the very zeros the formulas
    // below give, without their arc functions.
    if (x == 0 && y == 0 && z == 0 && w > 0 && !std::signbit(x) && !std::signbit(y) && !std::signbit(z))
        return {0, 0, 0};
    // Inverse of euler() for the y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near a quarter turn about x, the y and z turns share an axis and cannot be told apart, so y
    // takes the whole turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // A quarter turn of (1, 0, 0) about z: t is (0, 1.414, 0), t * w is (0, 1, 0), cross(u, t) is
    // (-1, 0, 0), and the sum is (0, 1, 0).
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f)
        return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one of them selects the shorter path.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears zero here and would be a poor divisor, so close rotations are blended
    // linearly and renormalized.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value puts q and -q zero degrees apart, and the cap keeps rounding from leaving
    // the domain of acos.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

} // namespace engine
