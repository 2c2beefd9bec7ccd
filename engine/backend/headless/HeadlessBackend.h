#pragma once
// No window and no sound device: a fixed frame time (1/60 s unless told otherwise) and input
// injected by code.

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float frameSeconds = 1.0f / 60.0f) : frame_(frameSeconds) {}

    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    void pollEvents(World& world) override;
    float frameSeconds() override { return frame_; }

    void setFrameSeconds(float s) { frame_ = s; }
    // Delivered at the next pollEvents.
    void inject(const InputEvent& e) { queue_.push_back(e); }

private:
    float frame_;
    std::vector<InputEvent> queue_;
};

} // namespace engine
