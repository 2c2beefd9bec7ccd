#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      releaseStep_(1.0f - std::exp(-1.0f / (kRelease * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::process(int16_t* samples, int frames) {
    if (!samples || frames <= 0)
        return;
    constexpr float kFullScale = 32767.0f;
    constexpr float kMakeup = 1.0f / kHeadroom;
    const float ceiling = kCeiling * kFullScale;
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = samples + static_cast<ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(static_cast<float>(frame[c])) * kMakeup);
        // Back towards unity, then down at once if this frame would pass the ceiling: every channel
        // of a frame takes the same gain, so the stereo picture does not lean.
        gain_ += (1.0f - gain_) * releaseStep_;
        if (peak * gain_ > ceiling)
            gain_ = ceiling / peak;
        float g = kMakeup * gain_;
        for (int c = 0; c < channels_; ++c) {
            float v = std::clamp(static_cast<float>(frame[c]) * g, -ceiling, ceiling);
            frame[c] = static_cast<int16_t>(std::lround(v));
        }
    }
}

} // namespace engine
