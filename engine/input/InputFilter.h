#pragma once
// Sees every change that reaches the input before it lands, and may hold it back. A recorder writes
// the changes down; a replay holds back a person's own input while it plays recorded input instead.

#include "engine/input/InputEvent.h"

namespace engine {

class InputFilter {
public:
    virtual ~InputFilter() = default;
    // An event on its way in; false drops it.
    virtual bool pass(const InputEvent& event) = 0;
    // Everything held is about to be let go (focus lost, app sent away); false keeps it held.
    virtual bool passReleaseAll() = 0;
};

} // namespace engine
