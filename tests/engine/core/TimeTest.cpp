#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/time/Time.h"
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
        float seen = -1;
        void fixedUpdate() override { seen = world().time().deltaTime(); }
    };
    TestWorld tw;
    auto& p = tw->createObject("P").addComponent<Probe>();
    tw.step(3);
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
}

} // namespace
