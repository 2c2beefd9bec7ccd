/*
 * Moves the music's gain linearly towards its ducked or full level, clamped at both ends.
 */
#include "engine/audio/MusicDucking.h"

#include <algorithm>
#include <cmath>

namespace engine {

float MusicDucking::update(bool effectsSounding, float realSeconds) {
    if (!(realSeconds > 0) || !std::isfinite(realSeconds))
        return gain_;
    constexpr float kSpan = 1.0f - kDucked;
    // From 1, 0.03 s of effects takes off 0.25 * 0.03 / 0.06, giving 0.875.
    if (effectsSounding)
        gain_ = std::max(kDucked, gain_ - kSpan * realSeconds / kDownSeconds);
    else
        gain_ = std::min(1.0f, gain_ + kSpan * realSeconds / kUpSeconds);
    return gain_;
}

} // namespace engine
