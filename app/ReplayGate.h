#pragma once
// While a replay plays, only the recorded input reaches the game: a person's keys, clicks and touches
// (and losing focus) are held back, except a request to quit, so the window still closes.

#include "engine/input/InputFilter.h"

namespace app {

class ReplayGate : public engine::InputFilter {
public:
    // Open while the recorded events of a frame are fed.
    void setOpen(bool open) { open_ = open; }
    bool pass(const engine::InputEvent& event) override {
        return open_ || event.type == engine::InputEvent::Type::Quit;
    }
    bool passReleaseAll() override { return open_; }

private:
    bool open_ = false;
};

} // namespace app
