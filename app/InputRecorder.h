#pragma once
// Writes down every input change on its way in, with the frame it lands in, for a replay.

#include <cstdint>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/InputFilter.h"

namespace app {

class InputRecorder : public engine::InputFilter {
public:
    // The frame the next changes belong to (counted from 1).
    void setFrame(int64_t frame) { frame_ = frame; }
    bool pass(const engine::InputEvent& event) override;
    bool passReleaseAll() override;
    std::vector<TimedInput>& events() { return events_; }

private:
    int64_t frame_ = 1;
    std::vector<TimedInput> events_;
};

} // namespace app
