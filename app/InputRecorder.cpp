/*
 * Logs each input event and release-all under the frame last set, and holds none back.
 */
#include "app/InputRecorder.h"

namespace app {

bool InputRecorder::pass(const engine::InputEvent& event) {
    events_.push_back({frame_, event, false});
    return true;
}

bool InputRecorder::passReleaseAll() {
    TimedInput in;
    in.frame = frame_;
    in.releaseAll = true;
    events_.push_back(in);
    return true;
}

} // namespace app
