#pragma once
// Small helpers without state. The integer and float clamps differ on purpose at the limit itself:
// the integer ClampMin keeps `value` only when it is strictly above the limit, the float one returns
// the limit when `value` reaches it; either way the result at the limit is the limit. Clamp tests the
// upper limit first: with minValue > maxValue a value at or above maxValue gives maxValue, any lower
// value minValue.

#include <cmath>

#include "engine/base/Math.h"

namespace game {

class Vembo {
public:
    static int ClampMin(int value, int minValue) { return value > minValue ? value : minValue; }
    static float ClampMin(float value, float minValue) { return value <= minValue ? minValue : value; }

    static int ClampMax(int value, int maxValue) { return value < maxValue ? value : maxValue; }
    static float ClampMax(float value, float maxValue) { return value >= maxValue ? maxValue : value; }

    static int Clamp(int value, int minValue, int maxValue) {
        return value >= maxValue ? maxValue : ClampMin(value, minValue);
    }
    static float Clamp(float value, float minValue, float maxValue) {
        return value >= maxValue ? maxValue : ClampMin(value, minValue);
    }

    // Depth and plane distance of two positions.
    static float GetDisY(engine::Vec3 pos1, engine::Vec3 pos2) { return std::fabs(pos1.y - pos2.y); }
    static float GetDisX(engine::Vec3 pos1, engine::Vec3 pos2) { return std::fabs(pos1.x - pos2.x); }
};

} // namespace game
