// The one flip-book pace every frame animation of the game follows (ImageAnimation, the boss preview,
// VemboAnimation, UIVemboAnimation): each row stands on a boundary of the rule, with its reason.

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FrameClock.h"

using engine::FrameClock;

namespace {

TEST(FrameClockTest, OneStepOnEachBoundaryOfThePace) {
    struct Case {
        const char* why;
        int index;
        float timer;
        float step;
        float fps;
        size_t count;
        int wantIndex;
        float wantTimer;
        bool wantChanged;
    };
    const Case cases[] = {
        {"exactly one frame's time is not enough", 0, 0.0f, 0.1f, 10, 4, 0, 0.1f, false},
        {"just beyond it advances", 0, 0.1f, 0.001f, 10, 4, 1, 0.001f, true},
        {"a long step advances one frame only, the rest waits", 1, 0.0f, 0.35f, 10, 4, 2, 0.25f, true},
        {"the second to last frame advances onto the last", 2, 0.05f, 0.06f, 10, 4, 3, 0.01f, true},
        {"past the last frame wraps to the first", 3, 0.05f, 0.06f, 10, 4, 0, 0.01f, true},
        {"one picture wraps onto itself: nothing changes", 0, 0.05f, 0.06f, 10, 1, 0, 0.01f, false},
        {"no pictures leaves the index at 0", 2, 0.05f, 0.06f, 10, 0, 0, 0.01f, true},
        {"an index past a shorter list starts it over", 5, 0.0f, 0.01f, 10, 4, 0, 0.01f, true},
        {"a negative index starts it over", -1, 0.0f, 0.01f, 10, 4, 0, 0.01f, true},
        {"a rate of 0 holds the frame and gathers no time", 2, 0.05f, 5.0f, 0, 4, 2, 0.05f, false},
        {"a negative rate holds as well", 2, 0.05f, 5.0f, -10, 4, 2, 0.05f, false},
        {"a held frame past the list still wraps", 6, 0.0f, 5.0f, 0, 4, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FrameClock clock{c.index, c.timer};
        EXPECT_EQ(clock.step(c.step, c.fps, c.count), c.wantChanged);
        EXPECT_EQ(clock.index, c.wantIndex);
        EXPECT_NEAR(clock.timer, c.wantTimer, 1e-5f);
        // The same rule on fields kept elsewhere (a component's own index and timer).
        int index = c.index;
        float timer = c.timer;
        EXPECT_EQ(FrameClock::advance(index, timer, c.step, c.fps, c.count), c.wantChanged);
        EXPECT_EQ(index, c.wantIndex);
        EXPECT_NEAR(timer, c.wantTimer, 1e-5f);
    }
}

TEST(FrameClockTest, FixedTicksShowEachFrameForAsManyTicksAsItsTimeIsStrictlyPast) {
    // At 25 fps a frame lasts exactly two ticks of 0.02 s: with an empty timer the first frame shows
    // for three ticks (two are not yet "more than"), every later one for two.
    FrameClock clock;
    std::vector<int> shown;
    for (int tick = 0; tick < 9; ++tick) {
        clock.step(0.02f, 25, 3);
        shown.push_back(clock.index);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 1}));
}

TEST(FrameClockTest, WrapKeepsAnIndexInsideTheList) {
    struct Case {
        int index;
        size_t count;
        int want;
        const char* why;
    };
    const Case cases[] = {
        {0, 4, 0, "the first frame"},
        {3, 4, 3, "the last frame"},
        {4, 4, 0, "one past the last"},
        {-1, 4, 0, "one before the first"},
        {0, 0, 0, "no frames: 0, not an index"},
        {2, 0, 0, "no frames, whatever it was"},
    };
    for (const Case& c : cases) {
        FrameClock clock{c.index, 0.5f};
        clock.wrap(c.count);
        EXPECT_EQ(clock.index, c.want) << c.why;
        EXPECT_EQ(clock.timer, 0.5f) << c.why << ": wrapping leaves the timer";
    }
}

} // namespace
