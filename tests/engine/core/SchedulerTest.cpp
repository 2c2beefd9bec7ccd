/*
 * Checks named delayed calls and coroutine routines against a stepped test world. Tests attach a
 * HookRecorder, give it calls by method name or a routine, then advance frames or seconds and look
 * at call counts, traces or the scheduler's number of running routines. Pending work belongs to
 * the component that started it, so some tests destroy the object or the whole world while work
 * still waits. Changing the time scale separates game-time waits from real-time ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::TestWorld;

namespace {

struct ScaleCase {
    float scale;
    float seconds;       // real seconds stepped
    int expectedRepeats; // invokeRepeating("Ping", 1, 1)
    bool delayedRan;     // invoke("PingWith", 2)
    int routineSteps;    // a routine that waits 0.5 s of game time in a loop
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "time scale " << c.scale;
}

class SchedulerScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SchedulerScaleTest, DelayedCallsRepeatsAndRoutinesFollowScaledTime) {
    const ScaleCase c = GetParam();
    TestWorld tw;
    auto& r = tw->createObject("Timer").addComponent<HookRecorder>();
    // Ping and PingWith both raise pings, so each gets its own recorder to keep the counts apart.
    auto& other = tw->createObject("Other").addComponent<HookRecorder>();
    tw->time().setTimeScale(c.scale);
    tw.step(); // start

    r.invokeRepeating("Ping", 1.0f, 1.0f);
    other.invoke("PingWith", 2.0f);
    int steps = 0;
    auto waiter = [&]() -> Routine {
        for (;;) {
            co_await WaitSeconds{0.5f};
            ++steps;
        }
    };
    r.startRoutine(waiter());
    // The odd 0.05 s carries the clock just past the last due time: at scale 0.2 it makes 2.01
    // game seconds, enough for the repeat and the delayed call due at 2 and for the fourth 0.5 s
    // wait.
    tw.run(c.seconds);

    EXPECT_EQ(r.pings, c.expectedRepeats);
    EXPECT_EQ(other.pings, c.delayedRan ? 1 : 0);
    EXPECT_EQ(steps, c.routineSteps);
}

// 10 real seconds: at scale 1 that is 10 game seconds, at 0.2 two, at 0 none.
INSTANTIATE_TEST_SUITE_P(Scales, SchedulerScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 10.05f, 10, true, 20},
                                           ScaleCase{0.2f, 10.05f, 2, true, 4},
                                           ScaleCase{0.0f, 10.05f, 0, false, 0}));

TEST(SchedulerTest, CancelAndIsInvoking) {
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    r.invokeRepeating("Ping", 0.1f, 0.1f);
    r.invoke("PingWith", 0.1f);
    EXPECT_TRUE(r.isInvoking("Ping"));
    r.cancelInvoke("Ping");
    EXPECT_FALSE(r.isInvoking("Ping"));
    EXPECT_TRUE(r.isInvoking("PingWith"));
    tw.run(1.0f);
    // The one ping is PingWith's; cancelling by name left it alone.
    EXPECT_EQ(r.pings, 1);
    r.invokeRepeating("Ping", 0, 0.1f);
    // Without a name it cancels the repeat as well, before a frame could run its first call.
    r.cancelInvoke();
    tw.run(1.0f);
    EXPECT_EQ(r.pings, 1);
}

TEST(SchedulerTest, CallsToAMissingMethodWarnOnceAndDoNotStopOthers) {
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    r.invokeRepeating("NoSuchMethod", 0, 0.1f);
    r.invokeRepeating("Ping", 0, 0.1f);
    tw.run(1.0f);
    EXPECT_GE(r.pings, 9);
    EXPECT_EQ(std::count_if(tw.warnings().begin(), tw.warnings().end(),
                            [](const std::string& w) { return w.find("NoSuchMethod") != std::string::npos; }),
              1);
}

TEST(SchedulerTest, DelayedCallOfADestroyedComponentIsDropped) {
    TestWorld tw;
    GameObject& o = tw->createObject("T");
    o.addComponent<HookRecorder>().invoke("Ping", 0.5f);
    // The call is due at 0.5 s, after its component is gone with the object at the end of the
    // first frame.
    tw->destroy(&o);
    tw.run(1.0f);
    EXPECT_TRUE(tw.errors().empty());
}

TEST(RoutineTest, RunsAtOnceToTheFirstWaitThenFramesAndRealSeconds) {
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    tw.step();
    std::vector<std::string> trace;
    auto body = [&]() -> Routine {
        trace.push_back("begin");
        co_await NextFrame{};
        trace.push_back("next frame");
        co_await WaitRealSeconds{0.5f};
        trace.push_back("half a real second");
    };
    r.startRoutine(body());
    // startRoutine runs the body up to its first wait before it returns, so no step is needed for
    // this entry.
    EXPECT_EQ(trace, std::vector<std::string>{"begin"});
    tw->time().setTimeScale(0); // real-time waits ignore the scale
    tw.step();
    EXPECT_EQ(trace.size(), 2u);
    tw.run(0.4f);
    EXPECT_EQ(trace.size(), 2u);
    // 0.4 s and 0.15 s make 0.55 real seconds, past the half second, while the game clock stands
    // still.
    tw.run(0.15f);
    EXPECT_EQ(trace.back(), "half a real second");
}

TEST(RoutineTest, StoppedWithItsComponentAndByStopRoutine) {
    TestWorld tw;
    GameObject& o = tw->createObject("T");
    auto& r = o.addComponent<HookRecorder>();
    int a = 0, b = 0;
    // Takes the counter as a parameter and captures nothing, so one lambda can serve both
    // routines; the integers must outlive them.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    RoutineId first = r.startRoutine(counter(a));
    r.startRoutine(counter(b));
    tw.step(2);
    r.stopRoutine(first);
    int aStopped = a;
    tw.step(2);
    EXPECT_EQ(a, aStopped);
    int bBefore = b;
    tw->destroy(&o);
    tw.step(3);
    // Destruction waits for the end of the frame, so b may count once more in the first of the
    // three steps.
    EXPECT_LE(b, bBefore + 1);
    EXPECT_EQ(tw->scheduler().runningRoutines(), 0u);
}

TEST(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    TestWorld tw;
    auto& r = tw->createObject("Thrower").addComponent<HookRecorder>();
    int survivor = 0;
    auto failing = []() -> Routine {
        // The wait puts the throw into a later frame's pass and not into startRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    auto counting = [&]() -> Routine {
        for (;;) {
            ++survivor;
            co_await NextFrame{};
        }
    };
    r.startRoutine(failing());
    r.startRoutine(counting());
    tw.step(3);
    EXPECT_TRUE(tw.logged("routine failed"));
    EXPECT_TRUE(tw.logged("Thrower"));
    EXPECT_EQ(survivor, 4);
}

TEST(RoutineTest, CannotStartOnAnInactiveObject) {
    TestWorld tw;
    GameObject& o = tw->createObject("T");
    auto& r = o.addComponent<HookRecorder>();
    o.setActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // An id of 0 means not started. Calling body() makes the routine without running it, so ran
    // stays false.
    EXPECT_EQ(r.startRoutine(body()), 0u);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(tw.warnings().empty());
}

} // namespace

namespace {

enum class Ending { ObjectDestroyed, WorldGone };

// A routine that owns a token in its frame and, for the predicate wait, another in its predicate, and
// waits for ever in one kind of wait.
Routine waitForEver(WaitKind kind, std::shared_ptr<int> token) {
    std::shared_ptr<int> held = token; // a local of the frame, freed when the frame goes
    // False while the token holds 0; the predicate has its own copy of the pointer, which the use
    // count later reveals.
    auto never = [token] { return *token < 0; };
    switch (kind) {
    case WaitKind::Scaled:
        // Far longer than the few frames stepped, so it cannot end by itself.
        co_await WaitSeconds{1e6f};
        break;
    case WaitKind::Real:
        co_await WaitRealSeconds{1e6f};
        break;
    case WaitKind::Frame:
        for (;;)
            co_await NextFrame{};
    case WaitKind::Until:
        co_await WaitUntil{never};
        break;
    default:
        break;
    }
    *held = -1; // never reached
}

} // namespace

// Run under the sanitizer build as well: a frame or a predicate freed twice is reported there.
TEST(RoutineTest, ARoutineThatEndsWhileItWaitsFreesWhatItHeldOnce) {
    for (WaitKind kind : {WaitKind::Scaled, WaitKind::Real, WaitKind::Frame, WaitKind::Until}) {
        for (Ending ending : {Ending::ObjectDestroyed, Ending::WorldGone}) {
            SCOPED_TRACE(testing::Message() << "wait kind " << static_cast<int>(kind) << ", ending "
                                            << static_cast<int>(ending));
            auto token = std::make_shared<int>(0);
            // On the heap so that the world can be ended by reset() while the token is still here
            // to be counted.
            auto tw = std::make_unique<TestWorld>();
            GameObject& o = (*tw)->createObject("T");
            auto& r = o.addComponent<HookRecorder>();
            tw->step();
            r.startRoutine(waitForEver(kind, token));
            tw->step(3);
            ASSERT_EQ((*tw)->scheduler().runningRoutines(), 1u) << "it waits";
            // Shows that the routine does hold copies; without this the count of 1 at the end
            // would prove nothing.
            EXPECT_GT(token.use_count(), 1);
            if (ending == Ending::ObjectDestroyed) {
                (*tw)->destroy(&o);
                tw->step(2);
                EXPECT_EQ((*tw)->scheduler().runningRoutines(), 0u);
            }
            tw.reset();
            EXPECT_EQ(token.use_count(), 1) << "the frame and the predicate let go of the token";
            EXPECT_EQ(*token, 0) << "the routine never ran past its wait";
        }
    }
}

TEST(RoutineTest, AWaitUntilChecksItsPredicateFromTheNextFrameOn) {
    TestWorld tw;
    auto& r = tw->createObject("T").addComponent<HookRecorder>();
    tw.step();
    auto gate = std::make_shared<bool>(false);
    int after = 0;
    auto body = [&]() -> Routine {
        auto open = [gate] { return *gate; };
        co_await WaitUntil{open};
        ++after;
        // Nothing in the routine takes after past 1 before this wait, so only the test's own write
        // of 2 opens it.
        co_await WaitUntil{[&after] { return after > 1; }};
        ++after;
    };
    r.startRoutine(body());
    *gate = true; // already true in the frame it started: still waits for the next one
    EXPECT_EQ(after, 0);
    tw.step();
    EXPECT_EQ(after, 1);
    tw.step(3);
    EXPECT_EQ(after, 1) << "the reference-only predicate stays false";
    after = 2;
    tw.step();
    EXPECT_EQ(after, 3);
    EXPECT_EQ(tw->scheduler().runningRoutines(), 0u);
    // body captures gate by reference and adds no count, so anything above 1 would be a predicate
    // left behind.
    EXPECT_EQ(gate.use_count(), 1) << "the finished routine let go of its predicate";
}
