// The part of a window a landscape game draws in: all of a landscape window, a 16:9 band across the
// middle of a portrait one.

#include <gtest/gtest.h>

#include "engine/platform/LandscapeBand.h"

namespace {

TEST(LandscapeBandTest, PortraitWindowsGetACentredBandAndOthersTheWholeWindow) {
    struct Case {
        engine::Vec2 window;
        engine::Rect band;
        const char* why;
    };
    const Case cases[] = {
        {{2400, 1080}, {0, 0, 2400, 1080}, "a landscape phone: all of it"},
        {{1024, 768}, {0, 0, 1024, 768}, "4:3: all of it, however narrow"},
        {{800, 800}, {0, 0, 800, 800}, "square is not portrait"},
        {{720, 1280}, {0, 437, 720, 405}, "portrait: 720 wide, 405 high, 437 above and 438 below"},
        {{1080, 2400}, {0, 896, 1080, 608}, "a phone held upright: 607.5 rounds to 608"},
        {{400, 401}, {0, 88, 400, 225}, "barely portrait is portrait"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::landscapeBand(c.window), c.band) << c.why;
}

} // namespace
