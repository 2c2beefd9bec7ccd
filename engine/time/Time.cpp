#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Time::advance(float realSeconds) {
    float real = std::clamp(realSeconds, 0.0f, kMaxDelta);
    unscaledDelta_ = real;
    unscaledTime_ += real;
    float scaled = real * scale_;
    if (hold_ > 0) {
        float used = std::min(hold_, scaled);
        hold_ -= used;
        scaled -= used;
        // Rounding leaves crumbs either way (three 1/60 s frames are not exactly 0.05 s): a hold
        // within a microsecond of its end is over, and a frame that ends one with less than a
        // microsecond to spare ends it without moving the clock.
        constexpr float kCrumb = 1e-6f;
        if (hold_ < kCrumb)
            hold_ = 0;
        if (scaled < kCrumb)
            scaled = 0;
    }
    delta_ = scaled;
    time_ += delta_;
    accumulator_ += delta_;
    ++frame_;
    return delta_;
}

void Time::hold(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    hold_ = std::max(hold_, seconds);
}

int Time::takeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from losing a step to rounding (six frames are 0.1 s,
    // which must give five steps).
    constexpr double kEpsilon = 1e-7;
    int steps = 0;
    while (accumulator_ + kEpsilon >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (accumulator_ < 0)
        accumulator_ = 0;
    return steps;
}

} // namespace engine
