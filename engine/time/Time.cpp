#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

float Time::advance(float realSeconds) {
    float real = std::clamp(realSeconds, 0.0f, kMaxDelta);
    unscaledDelta_ = real;
    unscaledTime_ += real;
    delta_ = real * scale_;
    time_ += delta_;
    accumulator_ += delta_;
    ++frame_;
    return delta_;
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
