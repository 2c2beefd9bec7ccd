/*
 * Turns the 32-bit draws of one engine into integers and floats, so the results depend on the seed
 * and on the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 10 the limit is 4294967290, and the six draws from there up are repeated.
    uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
