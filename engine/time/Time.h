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

    // Holds the scaled clock still for `seconds` of scaled time (a hit-stop): frames go on, input and
    // the unscaled clock too, but deltaTime reads 0 and no fixed step runs until the hold has run
    // down. It runs down by the scaled time each frame would have had, so a time scale of 0 (the
    // pause menu) keeps it, a slow motion stretches it, and the frame that ends it keeps the rest
    // of its scaled time. A hold never shortens one that runs and holds never add up: the longer
    // wins. Zero or less, or not finite, is ignored.
    void hold(float seconds);
    // Scaled seconds of hold left (0 when none).
    float heldFor() const { return hold_; }
    // Ends a hold at once (a new scene does not inherit the last one's hit-stop).
    void releaseHold() { hold_ = 0; }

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
    float hold_ = 0;
    uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
