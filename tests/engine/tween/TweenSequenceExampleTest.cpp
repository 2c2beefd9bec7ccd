#include <gtest/gtest.h>

#include "engine/tween/examples/TweenSequenceExample.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(TweenSequenceExampleTest, GoesOutGrowsTurnsCountsAndComesBack) {
    TestWorld tw;
    GameObject& o = tw->createObject("Sequenced");
    auto& ex = o.addComponent<TweenSequenceExample>();
    ex.offset = {1, 0, 0};
    ex.duration = 0.3f;
    tw.step();
    tw.run(0.35f); // out, and into the pause
    EXPECT_NEAR(o.transform().localPosition().x, 1, 1e-3f);
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-3f);
    for (int i = 0; i < 60 && ex.passes == 0; ++i)
        tw.step();
    ASSERT_EQ(ex.passes, 1) << "the callback at the end of the first pass";
    EXPECT_NEAR(o.transform().localScale().x, 1.4f, 0.02f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 90, 3);
    // The pass back (0.7 s) returns to the start before the next pass goes out again.
    float nearest = 1;
    for (int i = 0; i < 48; ++i) {
        tw.step();
        nearest = std::min(nearest, o.transform().localPosition().x);
    }
    EXPECT_LT(nearest, 0.02f);
}

} // namespace
