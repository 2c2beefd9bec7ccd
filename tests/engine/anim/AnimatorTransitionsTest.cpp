/*
 * Drives Animator through small state graphs written as inline JSON and checks which state is
 * current, how far it has played and which parameters are still set. A test asks an AnimFixture
 * for an animated object, runs a first frame or more to start it, then changes parameters and runs
 * further frames before looking again. Time comes from counting frames: the first one plays
 * nothing, so after n frames of d seconds the state has played (n - 1) * d. Where no step is
 * given, a frame lasts 1/60 s.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/GameObject.h"

using namespace engine;
using anim_test::AnimFixture;

namespace {

// Two states and one transition from "a" to "b" under the given condition.
std::string twoStates(const std::string& parameter, const std::string& condition) {
    // Both arguments are pasted in unescaped, so they must be valid JSON array elements. The
    // transition has no duration and no exit time, so "b" becomes current in the frame where the
    // condition first holds. Nothing leads back from "b", so a transition taken too early stays
    // visible to later checks.
    return R"({ "parameters": [ )" + parameter + R"( ],
               "states": [ { "name": "a", "clip": { "length": 1, "loop": true } },
                           { "name": "b", "clip": { "length": 1, "loop": true } } ],
               "transitions": [ { "from": "a", "to": "b", "conditions": [ )" +
           condition + R"( ] } ] })";
}

// One row of the condition table: the JSON for a parameter and for a condition on it, with two
// setters that put the parameter on either side of that condition.
struct ConditionCase {
    const char* label;
    const char* parameter;
    const char* condition;
    // Applied first; must leave the condition false, or the case moves to "b" too early.
    std::function<void(Animator&)> failing;
    // Applied second, to the same animator; must make the condition true.
    std::function<void(Animator&)> passing;
};

TEST(AnimatorTransitionsTest, EachConditionKindHoldsOnlyWhenItShould) {
    // The values sit right at the limits: "greater" than 2 must fail at 2 and pass at 3, and
    // "less" than 0.5 must fail at 0.5 and pass at 0.49. A default is given where the plain
    // starting value would already satisfy the condition: an int starts at 0, which is less than
    // 2, so that row starts at 5.
    const ConditionCase cases[] = {
        {"bool true", R"({"name": "p", "type": "bool"})", R"({"param": "p"})",
         [](Animator& a) { a.setBool("p", false); }, [](Animator& a) { a.setBool("p", true); }},
        {"bool false", R"({"name": "p", "type": "bool", "default": true})",
         R"({"param": "p", "mode": "false"})", [](Animator& a) { a.setBool("p", true); },
         [](Animator& a) { a.setBool("p", false); }},
        {"int equals", R"({"name": "p", "type": "int"})", R"({"param": "p", "mode": "equals", "value": 2})",
         [](Animator& a) { a.setInteger("p", 3); }, [](Animator& a) { a.setInteger("p", 2); }},
        {"int notEquals", R"({"name": "p", "type": "int", "default": 2})",
         R"({"param": "p", "mode": "notEquals", "value": 2})", [](Animator& a) { a.setInteger("p", 2); },
         [](Animator& a) { a.setInteger("p", -1); }},
        {"int greater", R"({"name": "p", "type": "int"})", R"({"param": "p", "mode": "greater", "value": 2})",
         [](Animator& a) { a.setInteger("p", 2); }, [](Animator& a) { a.setInteger("p", 3); }},
        {"int less", R"({"name": "p", "type": "int", "default": 5})",
         R"({"param": "p", "mode": "less", "value": 2})", [](Animator& a) { a.setInteger("p", 2); },
         [](Animator& a) { a.setInteger("p", 1); }},
        {"float greater", R"({"name": "p", "type": "float"})",
         R"({"param": "p", "mode": "greater", "value": 0.5})", [](Animator& a) { a.setFloat("p", 0.5f); },
         [](Animator& a) { a.setFloat("p", 0.51f); }},
        {"float less", R"({"name": "p", "type": "float", "default": 1})",
         R"({"param": "p", "mode": "less", "value": 0.5})", [](Animator& a) { a.setFloat("p", 0.5f); },
         [](Animator& a) { a.setFloat("p", 0.49f); }},
        {"trigger set", R"({"name": "p", "type": "trigger"})", R"({"param": "p"})",
         [](Animator& a) { a.resetTrigger("p"); }, [](Animator& a) { a.setTrigger("p"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fixture per row keeps parameters and logged warnings from carrying over to the
        // next one.
        AnimFixture f;
        Animator& a = f.animated(f.graph(twoStates(c.parameter, c.condition)));
        // This frame runs on the default value, so the default has to fail the condition as well.
        f.frames(1);
        c.failing(a);
        f.frames(3);
        EXPECT_EQ(a.currentStateName(), "a");
        c.passing(a);
        f.frames(1);
        EXPECT_EQ(a.currentStateName(), "b");
        // Setting an unknown parameter, or one of another type, logs a warning, so an empty list
        // also shows that the setter matched the declared type.
        EXPECT_TRUE(f.tw.warnings().empty());
    }
}

TEST(AnimatorTransitionsTest, TriggerStaysSetUntilATransitionConsumesItOnce) {
    AnimFixture f;
    // "a" only leaves at its end; "b" goes back on the same trigger, so a trigger consumed twice
    // would bounce straight back to "a".
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "trigger" }, { "name": "unused", "type": "trigger" } ],
        "states": [ { "name": "a", "clip": { "length": 0.5 } }, { "name": "b", "clip": { "length": 1, "loop": true } } ],
        "transitions": [ { "from": "a", "to": "b", "exitTime": 1, "conditions": [ { "param": "go" } ] },
                         { "from": "b", "to": "a", "conditions": [ { "param": "go" } ] } ] })"));
    // Starts "a" at time 0, so the frames counted below are all playing time.
    f.frames(1);
    a.setTrigger("go");
    a.setTrigger("unused");
    f.frames(12, 0.02f); // 0.24 s: not yet at the exit time
    EXPECT_EQ(a.currentStateName(), "a");
    // getBool also reads triggers: true while set, false once a transition has consumed them.
    EXPECT_TRUE(a.getBool("go"));
    // 12 + 14 frames of 0.02 s make 0.52 s, just past the end of the 0.5 s clip.
    f.frames(14, 0.02f); // past 0.5 s
    EXPECT_EQ(a.currentStateName(), "b");
    EXPECT_FALSE(a.getBool("go"));
    // "b" may leave on any frame in which "go" is set, so half a second without a change shows
    // that the trigger is really gone.
    f.frames(30);
    EXPECT_EQ(a.currentStateName(), "b");
    EXPECT_TRUE(a.getBool("unused")) << "a trigger no transition uses stays set";
    a.resetTrigger("unused");
    EXPECT_FALSE(a.getBool("unused"));
    // The way back has no exit time, so a single frame is enough.
    a.setTrigger("go");
    f.frames(1);
    EXPECT_EQ(a.currentStateName(), "a");
}

TEST(AnimatorTransitionsTest, ExitTimesOfLoopingAndOneShotStates) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "bool" }, { "name": "back", "type": "bool" } ],
        "states": [ { "name": "loop", "clip": { "length": 1, "loop": true } },
                    { "name": "once", "clip": { "length": 0.5 } } ],
        "transitions": [ { "from": "loop", "to": "once", "exitTime": 0.72, "conditions": [ { "param": "go" } ] },
                         { "from": "once", "to": "loop", "exitTime": 1, "conditions": [ { "param": "back" } ] } ] })"));
    // Frames of 0.05 s: after frame n the state has played (n - 1) * 0.05 s.
    f.frames(19, 0.05f); // 0.9 s: the exit time of this loop went by without "go"
    // Set at 0.9 s, after 0.72 has passed in the first loop. The transition must not fire late but
    // wait for 0.72 of the second loop, at 1.72 s.
    a.setBool("go", true);
    f.frames(16, 0.05f); // 1.7 s
    EXPECT_EQ(a.currentStateName(), "loop") << "a looping state waits for the exit time of its next loop";
    f.frames(1, 0.05f); // 1.75 s crosses 1.72
    EXPECT_EQ(a.currentStateName(), "once");
    a.setBool("go", false);
    // 40 frames are 2 s, about four lengths of the 0.5 s clip, which leaves a wide margin over the
    // 3 checked below.
    f.frames(40, 0.05f); // well past its end without "back"
    EXPECT_EQ(a.currentStateName(), "once");
    EXPECT_GT(a.normalizedTime(), 3.0f) << "normalised time goes on growing after a one-shot clip ends";
    a.setBool("back", true);
    // Unlike the looping state, which had to wait for its next exit time, this one leaves in the
    // very next frame.
    f.frames(1, 0.05f);
    EXPECT_EQ(a.currentStateName(), "loop") << "past its exit time a one-shot state leaves as soon as it may";
}

// Runs the same graph with canTransitionToSelf off and on; the two differ once "hit" is set while
// "hurt" is already current.
TEST(AnimatorTransitionsTest, AnyStateTransitionsWithAndWithoutSelf) {
    for (bool self : {false, true}) {
        SCOPED_TRACE(self ? "to self" : "not to self");
        AnimFixture f;
        Animator& a = f.animated(f.graph(R"({
            "parameters": [ { "name": "hit", "type": "trigger" } ],
            "states": [ { "name": "idle", "clip": { "length": 1, "loop": true } },
                        { "name": "hurt", "tag": "pain",
                          "clip": { "length": 0.5, "events": [ { "time": 0, "method": "Hit" } ] } } ],
            "transitions": [ { "from": "any", "to": "hurt", "canTransitionToSelf": )" +
                                         std::string(self ? "true" : "false") + R"(,
                               "conditions": [ { "param": "hit" } ] },
                             { "from": "hurt", "to": "idle", "exitTime": 1 } ] })"));
        // The "Hit" event sits at time 0 of the "hurt" clip, so its count tells how often that
        // state was entered, which the state name alone can't show.
        auto& log = f.events(a);
        f.frames(1);
        a.setTrigger("hit");
        f.frames(1);
        EXPECT_EQ(a.currentStateName(), "hurt");
        EXPECT_TRUE(a.isTag("pain"));
        EXPECT_EQ(log.count("Hit"), 1);
        f.frames(12); // 0.2 s into "hurt"
        a.setTrigger("hit");
        f.frames(1);
        EXPECT_EQ(a.currentStateName(), "hurt");
        if (self) {
            EXPECT_EQ(log.count("Hit"), 2) << "re-entered";
            // Starting over puts the time back near 0; without it the value would be about 0.43.
            EXPECT_LT(a.normalizedTime(), 0.05f);
            EXPECT_FALSE(a.getBool("hit"));
        } else {
            EXPECT_EQ(log.count("Hit"), 1);
            // 12 frames are 0.2 s, or 0.4 of the 0.5 s clip, and the frame after them takes it to
            // about 0.43.
            EXPECT_GT(a.normalizedTime(), 0.4f) << "kept playing";
            EXPECT_TRUE(a.getBool("hit")) << "not consumed by a transition that could not be taken";
            // At its end "hurt" goes to idle, and the waiting trigger brings it straight back.
            f.frames(20);
            // 13 frames before and 20 now make 0.55 s since "hurt" was entered. Its end at 0.5 s
            // leaves about three frames for going to idle and coming back.
            EXPECT_EQ(a.currentStateName(), "hurt");
            EXPECT_EQ(log.count("Hit"), 2);
            EXPECT_FALSE(a.getBool("hit"));
        }
    }
}

// While a transition runs, the "current" queries keep answering for the old state and the "next"
// one names the new; they switch when the duration is over.
TEST(AnimatorTransitionsTest, QueriesAnswerForTheStateBeingLeft) {
    struct Case {
        const char* label;
        const char* duration; // 0.2 s either way: "b" is 0.4 s long
    };
    // A duration that isn't fixed counts in lengths of the state being left: 0.5 of the 0.4 s clip
    // of "a" is 0.2 s. Both rows therefore share the frame counts and expected values below.
    for (Case c : {Case{"seconds", R"("duration": 0.2)"},
                   Case{"normalised", R"("duration": 0.5, "fixedDuration": false)"}}) {
        SCOPED_TRACE(c.label);
        AnimFixture f;
        Animator& a = f.animated(f.graph(std::string(R"({
            "parameters": [ { "name": "go", "type": "bool" } ],
            "states": [ { "name": "a", "tag": "ta", "clip": { "length": 0.4, "loop": true } },
                        { "name": "b", "tag": "tb", "clip": { "length": 1, "loop": true } } ],
            "transitions": [ { "from": "a", "to": "b", )") +
                                         c.duration + R"(,
                               "conditions": [ { "param": "go" } ] } ] })"));
        f.frames(6, 0.02f);
        a.setBool("go", true);
        f.frames(1, 0.02f);
        EXPECT_TRUE(a.isInTransition());
        EXPECT_EQ(a.currentStateName(), "a");
        EXPECT_EQ(a.currentStateTag(), "ta");
        EXPECT_EQ(a.nextStateName(), "b");
        // Seven frames of 0.02 s have run and six of them advanced the state: 0.12 s of 0.4 s is
        // 0.3.
        float leaving = a.normalizedTime();
        EXPECT_NEAR(leaving, 0.12f / 0.4f, 1e-4f) << "it advanced this frame before the transition began";
        f.frames(5, 0.02f);
        EXPECT_TRUE(a.isName("a"));
        EXPECT_GT(a.normalizedTime(), leaving) << "the state being left keeps playing";
        f.frames(5, 0.02f); // 0.2 s since the transition began
        EXPECT_FALSE(a.isInTransition());
        EXPECT_EQ(a.currentStateName(), "b");
        EXPECT_EQ(a.currentStateTag(), "tb");
        EXPECT_EQ(a.nextStateName(), "");
        // "b" started from 0 when the transition began, and the ten frames since then are 0.2 s of
        // its 1 s clip.
        EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-4f) << "the next state played during the transition";
    }
}

TEST(AnimatorTransitionsTest, AnyStateTransitionCutsIntoARunningTransition) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "bool" }, { "name": "hit", "type": "trigger" } ],
        "states": [ { "name": "a" }, { "name": "b" }, { "name": "hurt" } ],
        "transitions": [ { "from": "a", "to": "b", "duration": 0.5, "conditions": [ { "param": "go" } ] },
                         { "from": "any", "to": "hurt", "conditions": [ { "param": "hit" } ] } ] })"));
    f.frames(1);
    a.setBool("go", true);
    // Three frames are at most 0.05 s of the 0.5 s transition, so it is still running when the
    // trigger comes.
    f.frames(3);
    ASSERT_TRUE(a.isInTransition());
    a.setTrigger("hit");
    // The transition to "hurt" has no duration, so the running one is dropped and "hurt" is
    // current within this frame. "go" is still true, but no transition from "hurt" looks at it.
    f.frames(1);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "hurt");
}

// Sets a trigger in its frame tick when asked, as game components do.
struct TriggerInUpdate : Component {
    bool fire = false;
    void update() override {
        // The flag is cleared in the same update, so one request sets the trigger in one frame and
        // not again in the next.
        if (fire)
            getComponent<Animator>()->setTrigger("go");
        fire = false;
    }
};

// Checks the order within a frame: component updates run before the animator looks at its
// transitions. The other way round, "b" would come one frame later.
TEST(AnimatorTransitionsTest, ParameterSetInAFrameTickIsActedOnInThatFrame) {
    AnimFixture f;
    Animator& a =
        f.animated(f.graph(twoStates(R"({"name": "go", "type": "trigger"})", R"({"param": "go"})")));
    auto& driver = a.gameObject().addComponent<TriggerInUpdate>();
    // Lets the animator settle in "a" first, so the single frame below holds nothing but the
    // update and the transition it causes.
    f.frames(2);
    driver.fire = true;
    f.frames(1);
    EXPECT_EQ(a.currentStateName(), "b");
}

TEST(AnimatorTransitionsTest, TimeScaleZeroFreezesEverything) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "trigger" } ],
        "states": [ { "name": "a", "clip": { "length": 0.1, "loop": true, "events": [ { "time": 0.05, "method": "Hit" } ] } },
                    { "name": "b" } ],
        "transitions": [ { "from": "a", "to": "b", "conditions": [ { "param": "go" } ] } ] })"));
    f.frames(10);
    float before = a.normalizedTime();
    int hits = f.events(a).count("Hit");
    f.tw->time().setTimeScale(0);
    // The trigger must survive the frozen frames unused and take effect in the first frame after
    // time runs again.
    a.setTrigger("go");
    f.frames(30);
    // Compared exactly, without a tolerance, because frozen frames must add nothing at all.
    EXPECT_EQ(a.normalizedTime(), before);
    EXPECT_EQ(f.events(a).count("Hit"), hits);
    EXPECT_EQ(a.currentStateName(), "a");
    f.tw->time().setTimeScale(1);
    f.frames(1);
    EXPECT_EQ(a.currentStateName(), "b");
}

TEST(AnimatorTransitionsTest, PlayJumpsAndUnknownNamesAreWarnedOnce) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(twoStates(R"({"name": "go", "type": "bool"})", R"({"param": "go"})")));
    f.frames(10);
    // The second argument is a normalised time: start halfway through the clip.
    a.play("b", 0.5f);
    f.frames(1);
    EXPECT_EQ(a.currentStateName(), "b");
    // The frame that carries out the jump adds no time of its own; a 1/60 s step would give about
    // 0.517.
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    // Three rounds of the same mistakes, as a component repeating them in its update would make;
    // the counts below expect one warning per name.
    for (int i = 0; i < 3; ++i) {
        a.play("nowhere");
        a.setBool("nothing", true);
        a.setInteger("go", 1); // a bool, not an int
    }
    EXPECT_EQ(f.warningsMentioning("\"nowhere\""), 1);
    EXPECT_EQ(f.warningsMentioning("\"nothing\""), 1);
    EXPECT_EQ(f.warningsMentioning("\"go\""), 1);
    // A setter of the wrong type is refused, not converted: the 1 does not turn the bool true.
    EXPECT_FALSE(a.getBool("go"));
}

// Going inactive and active again resets the parameters along with the state. Had "n" kept its 5,
// the condition n > 0 would still hold and lead to "b" again.
TEST(AnimatorTransitionsTest, EnablingAgainStartsOverFromTheDefaultState) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(
        twoStates(R"({"name": "n", "type": "int"})", R"({"param": "n", "mode": "greater", "value": 0})")));
    f.frames(1);
    a.setInteger("n", 5);
    f.frames(1);
    ASSERT_EQ(a.currentStateName(), "b");
    a.gameObject().setActive(false);
    f.frames(3);
    a.gameObject().setActive(true);
    f.frames(1);
    EXPECT_EQ(a.currentStateName(), "a");
    EXPECT_EQ(a.getInteger("n"), 0);
}

} // namespace

namespace {

// The two speeds multiply: a state at 2 under an animator at 0.5 plays at normal speed, so 0.5 s
// covers 0.5 of the clip. The row ending at 1.0 also shows that normalised time is not wrapped to
// 0 when a loop completes.
TEST(AnimatorTransitionsTest, StateAndAnimatorSpeedsScalePlayback) {
    struct Case {
        float stateSpeed;
        float animatorSpeed;
        float expected; // normalised time after 0.5 s of a one-second clip
    };
    for (Case c :
         {Case{1, 1, 0.5f}, Case{2, 1, 1.0f}, Case{0.5f, 1, 0.25f}, Case{2, 0.5f, 0.5f}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.stateSpeed << " x " << c.animatorSpeed);
        AnimFixture f;
        Animator& a =
            f.animated(f.graph(R"({ "states": [ { "name": "s", "speed": )" + std::to_string(c.stateSpeed) +
                               R"(, "clip": { "length": 1, "loop": true } } ] })"));
        a.setSpeed(c.animatorSpeed);
        // The first frame plays nothing, so eleven frames give 10 * 0.05 = 0.5 s.
        f.frames(11, 0.05f);
        EXPECT_NEAR(a.normalizedTime(), c.expected, 1e-4f);
    }
}

TEST(AnimatorTransitionsTest, TimeLeftCountsScaledSecondsToTheClipsEnd) {
    struct Case {
        const char* label;
        bool loop;
        float stateSpeed;
        float animatorSpeed;
        int frames;     // of 0.05 s; after frame n the state has played (n - 1) * 0.05 s
        float expected; // seconds left
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The part of the clip still to play is divided by both speeds. At state speed 2, five frames
    // play 0.2 * 2 = 0.4 s of the clip, and the other 0.6 s take 0.3 s. At animator speed 0.5 they
    // play 0.1 s, and the other 0.9 s take 1.8 s. The loop has played 1.25 s, which leaves 0.75 s
    // of its second round. Past the end the answer is 0, not negative.
    for (Case c : {Case{"half played at normal speed", false, 1, 1, 11, 0.5f},
                   Case{"a fast state ends sooner", false, 2, 1, 5, 0.3f},
                   Case{"a slow animator ends later", false, 1, 0.5f, 5, 1.8f},
                   Case{"a one-shot clip past its end", false, 1, 1, 30, 0},
                   Case{"a looping clip counts to the end of this loop", true, 1, 1, 26, 0.75f},
                   Case{"held at speed 0 it never ends", false, 1, 0, 5, inf}}) {
        SCOPED_TRACE(c.label);
        AnimFixture f;
        Animator& a = f.animated(
            f.graph(R"({ "states": [ { "name": "s", "speed": )" + std::to_string(c.stateSpeed) +
                    R"(, "clip": { "length": 1, "loop": )" + (c.loop ? "true" : "false") + R"( } } ] })"));
        a.setSpeed(c.animatorSpeed);
        f.frames(c.frames, 0.05f);
        // Infinity minus infinity is NaN, so a tolerance means nothing here and the value is
        // compared for equality.
        if (c.expected == inf)
            EXPECT_EQ(a.timeLeft(), inf);
        else
            EXPECT_NEAR(a.timeLeft(), c.expected, 1e-4f);
    }
}

} // namespace
