/*
 * Turns elapsed seconds into a picture index, one picture a call at most; time left over stays in
 * the timer for later calls.
 */
#include "engine/ui/FrameClock.h"

namespace engine {

bool FrameClock::step(float seconds, float fps, size_t count) {
    int before = index;
    if (fps > 0) {
        timer += seconds;
        float frame = 1.0f / fps;
        if (timer > frame) {
            timer -= frame;
            ++index;
        }
    }
    wrap(count);
    return index != before;
}

void FrameClock::wrap(size_t count) {
    if (count == 0 || index < 0 || static_cast<size_t>(index) >= count)
        index = 0;
}

} // namespace engine
