#include "engine/time/FrameClock.h"

namespace engine {

bool FrameClock::advance(int& index, float& timer, float seconds, float fps, size_t count) {
    int before = index;
    if (fps > 0) {
        timer += seconds;
        float frame = 1.0f / fps;
        // Strictly more than one frame's time, and at most one frame a step.
        if (timer > frame) {
            timer -= frame;
            ++index;
        }
    }
    index = wrapped(index, count);
    return index != before;
}

int FrameClock::wrapped(int index, size_t count) {
    if (count == 0 || index < 0 || static_cast<size_t>(index) >= count)
        return 0;
    return index;
}

} // namespace engine
