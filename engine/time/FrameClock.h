#pragma once
// The pace of a flip-book: time gathers towards the next frame, and once more than one frame's time
// (1 / fps) has gathered the frame advances by one, wrapping to the first after the last. At most one
// frame is advanced a step, so a long step never skips pictures (a slow frame shows every picture,
// a little late). Exactly one frame's time is not yet enough: at 10 fps a clock at 0.1 s still shows
// its frame.
//
//   engine::FrameClock clock;
//   if (clock.step(world.time().deltaTime(), 10, frames.size())) image->setSprite(frames[clock.index]);
//
// A component whose frame and timer are fields of its own (shown in data and scene dumps) steps them
// in place with FrameClock::advance(index, timer, ...), by the same rule.

#include <cstddef>

namespace engine {

struct FrameClock {
    // The frame shown, 0 .. count - 1.
    int index = 0;
    // Seconds gathered towards the next frame.
    float timer = 0;

    // Adds `seconds`, advances at most one frame and wraps within `count`. Returns whether the index
    // changed. An fps of 0 or less holds the frame (and gathers no time); a count of 0 leaves the
    // index at 0.
    bool step(float seconds, float fps, size_t count) { return advance(index, timer, seconds, fps, count); }
    // The index kept within 0 .. count - 1 (0 when count is 0), as step() would leave it.
    void wrap(size_t count) { index = wrapped(index, count); }

    // step() on a frame and a timer kept elsewhere.
    static bool advance(int& index, float& timer, float seconds, float fps, size_t count);
    // `index` kept within 0 .. count - 1: anything outside (a count of 0 included) is 0.
    static int wrapped(int index, size_t count);
};

} // namespace engine
