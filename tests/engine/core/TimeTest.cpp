/*
 * Checks the clock on its own and inside a stepped world: how real frame time is capped, scaled
 * and held back before it becomes game time, and how many fixed steps that game time yields. Plain
 * Time objects test the arithmetic. The tests that count fixed updates run one frame first to
 * start the component, then zero its counter. A fixed step is 0.02 s, so an expected count is
 * roughly the game time divided by that.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::TestWorld;

namespace {

struct StepCase {
    float scale;
    int frames;
    float frame;
    int expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frame << " s at scale " << c.scale;
}

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
    auto c = GetParam();
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    tw.step(); // start: no ticks before it
    // Clears the count but not the time left over from the start frame: 1/3 s alone gives 16.7
    // steps, and that rest makes the 17th in the last case.
    r.fixedUpdates = 0;
    tw->time().setTimeScale(c.scale);
    tw.step(c.frames, c.frame);
    EXPECT_EQ(r.fixedUpdates, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(StepCase{1.0f, 60, 1.0f / 60, 50}, // one second: 50 steps
                                           StepCase{0.2f, 60, 1.0f / 60, 10}, // slow motion
                                           StepCase{0.0f, 60, 1.0f / 60, 0},  // paused: none
                                           StepCase{1.0f, 6, 1.0f / 60, 5},   // 0.1 s exactly
                                           StepCase{1.0f, 1, 1.0f,
                                                    17})); // capped at 1/3 s, plus the start frame's rest

TEST(TimeTest, DeltaIsCappedAndScaledAndReadsTheFixedStepInsidePhysicsTicks) {
    Time t;
    t.setTimeScale(0.5f);
    // The cap comes before the scale: 1 s becomes 1/3 s, halved to 1/6 s. Scaling first would give
    // 0.5 s, capped to 1/3 s.
    EXPECT_FLOAT_EQ(t.advance(1.0f), 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 3.0f);
    t.beginFixedStep();
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f);
    t.endFixedStep();
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.5f / 3.0f);
    t.setTimeScale(-1);
    EXPECT_EQ(t.timeScale(), 0.0f);
}

TEST(TimeTest, PhysicsTickSeesFixedDelta) {
    struct Probe : Component {
        // A value no delta here can take, so a tick that never ran fails the test.
        float seen = -1;
        void fixedUpdate() override { seen = world().time().deltaTime(); }
    };
    TestWorld tw;
    auto& p = tw->createObject("P").addComponent<Probe>();
    tw.step(3);
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
}

// A hit-stop holds the scaled clock for a span of scaled time: frames pass without it.
struct HoldCase {
    const char* why;
    float scale;
    float hold;
    int frames;        // of 1/60 s
    double scaledTime; // the scaled clock after them
    float left;        // hold left after them
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.why;
}

class TimeHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(TimeHoldTest, HoldRunsDownInScaledTime) {
    auto c = GetParam();
    Time t;
    t.setTimeScale(c.scale);
    t.hold(c.hold);
    for (int i = 0; i < c.frames; ++i)
        t.advance(1.0f / 60);
    EXPECT_NEAR(t.time(), c.scaledTime, 1e-6);
    EXPECT_NEAR(t.heldFor(), c.left, 1e-6f);
    EXPECT_NEAR(t.unscaledTime(), c.frames / 60.0, 1e-6) << "the real clock never stops";
}

// Each frame takes its scaled length off the hold. At scale 0.2 that is 0.00333 s, so 14 frames
// leave 0.00333 s of 0.05 s and the fifteenth ends it. A hold of 0.04 s ends within the third
// frame, whose last 0.01 s runs on.
INSTANTIATE_TEST_SUITE_P(
    Holds, TimeHoldTest,
    ::testing::Values(HoldCase{"three frames end a 0.05 s hold exactly", 1, 0.05f, 3, 0, 0},
                      HoldCase{"the fourth frame runs in full", 1, 0.05f, 4, 1.0 / 60, 0},
                      HoldCase{"the frame that ends a hold keeps the rest of its time", 1, 0.04f, 3,
                               3.0 / 60 - 0.04, 0},
                      HoldCase{"slow motion at a fifth: one frame short of five times as long", 0.2f, 0.05f,
                               14, 0, 0.05f - 14 * 0.2f / 60},
                      HoldCase{"slow motion at a fifth: fifteen frames end it", 0.2f, 0.05f, 15, 0, 0},
                      HoldCase{"paused: the hold waits for the game to resume", 0, 0.05f, 60, 0, 0.05f}));

TEST(TimeTest, HoldsNeverAddUpAndBadHoldsAreIgnored) {
    Time t;
    t.hold(0.1f);
    t.hold(0.05f); // a lighter blow inside a heavy one's hold does not cut it short
    EXPECT_FLOAT_EQ(t.heldFor(), 0.1f);
    t.hold(0.12f);
    EXPECT_FLOAT_EQ(t.heldFor(), 0.12f) << "the longer hold wins, it is not added";
    t.hold(-1);
    t.hold(std::numeric_limits<float>::quiet_NaN());
    // Infinity would win as the longer hold and never run down, so it has to be refused outright.
    t.hold(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(t.heldFor(), 0.12f);
}

TEST(TimeTest, NoFixedStepRunsDuringAHold) {
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    tw.step();
    r.fixedUpdates = 0;
    tw->time().hold(0.1f);
    // Six frames of 1/60 s use up the 0.1 s hold exactly; the next six bring 0.1 s, or five steps
    // of 0.02 s.
    tw.step(6, 1.0f / 60);
    EXPECT_EQ(r.fixedUpdates, 0);
    tw.step(6, 1.0f / 60);
    EXPECT_EQ(r.fixedUpdates, 5) << "after the hold, fixed steps follow the clock again";
}

TEST(TimeTest, ANewSceneStartsWithoutTheLastOnesHold) {
    TestWorld tw;
    tw->time().setTimeScale(0); // paused during a hit-stop, then restarted
    // At scale 0 the hold cannot run down, so the zero below can come only from the scene change.
    tw->time().hold(0.1f);
    tw->activateScene(std::make_unique<Scene>(tw.world(), "next"));
    EXPECT_EQ(tw->time().heldFor(), 0);
}

} // namespace
