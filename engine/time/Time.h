#pragma once
// Game time. deltaTime is the real frame time (capped) times the time scale; inside fixed steps it
// reads the fixed step. Unscaled values ignore the time scale.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? kFixedStep : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    // Scaled seconds since the world started (the fixed-step clock inside fixed steps).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

    // --- used by the frame loop ---
    // Advances the clocks by one frame of real time; returns the scaled delta.
    float advance(float realSeconds);
    // How many fixed steps are due after advance(); consumes them from the accumulator.
    int takeFixedSteps();
    void beginFixedStep() { inFixedStep_ = true; }
    void endFixedStep() {
        fixedTime_ += kFixedStep;
        inFixedStep_ = false;
    }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    float scale_ = 1;
    uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
