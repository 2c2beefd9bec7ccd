/*
 * Checks when clip events are delivered, to whom and in what order, as graphs play under different
 * frame lengths and time scales. Most tests write a graph inline, put it on an object, step the
 * world and read the recorder's list. A new animator's first frame only enters its state at time
 * 0, so clip time is counted from the second frame on. The later tests have handlers that throw,
 * switch off their object or replace the graph while events are being delivered.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/GameObject.h"

using namespace engine;
using anim_test::AnimFixture;

namespace {

// A quarter-second loop with events at its start, between frames and near its end. At 60 frames a
// second none of them falls on a frame boundary except the loop start, 15 frames in.
const char* kLoopingEvents = R"({
    "states": [ { "name": "loop", "clip": { "length": 0.25, "loop": true, "events": [
        { "time": 0, "method": "Hit" },
        { "time": 0.105, "method": "Count", "arg": 1 },
        { "time": 0.2, "method": "Say", "arg": "late" } ] } } ] })";

// The time runs from the start of play and not from the start of a loop, so "Say" in the second
// loop is at 0.45.
struct Fire {
    double at;
    int order;
    std::string method;
};

// Every crossing of every event in [0, played]: what a correct animator delivers, in order.
std::vector<std::string> expectedFires(double played) {
    const std::pair<double, const char*> events[] = {{0, "Hit"}, {0.105, "Count"}, {0.2, "Say"}};
    std::vector<Fire> fires;
    // Both ends count. With 0.3 s played, loop 0 gives 0, 0.105 and 0.2, and loop 1 gives 0.25 but
    // not 0.355 or 0.45, so the result is Hit, Count, Say, Hit.
    for (int loop = 0; loop * 0.25 <= played; ++loop)
        for (int i = 0; i < 3; ++i)
            if (double at = loop * 0.25 + events[i].first; at <= played)
                fires.push_back({at, i, events[i].second});
    // Stable, so that events at equal times stay in the order they were added.
    std::stable_sort(fires.begin(), fires.end(), [](const Fire& a, const Fire& b) { return a.at < b.at; });
    std::vector<std::string> out;
    for (auto& f : fires)
        out.push_back(f.method);
    return out;
}

TEST(AnimatorEventsTest, EachEventFiresOncePerCrossingAtTimeScalesOneAndAFifth) {
    struct Case {
        float scale;
        int frames;
        std::vector<float> lengths; // real frame times, used in turn
    };
    const Case cases[] = {
        {1.0f, 100, {1.0f / 60}},
        {0.2f, 300, {1.0f / 60}},
        {1.0f, 120, {1.0f / 60, 1.0f / 30, 0.007f, 0.061f}}, // uneven frames, some longer than a gap
        {0.2f, 200, {1.0f / 60, 0.09f, 0.004f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << ", " << c.lengths.size() << " frame lengths");
        AnimFixture f;
        // Set before the first step, so the whole run plays at one scale.
        f.tw->time().setTimeScale(c.scale);
        Animator& a = f.animated(f.graph(kLoopingEvents));
        double real = 0;
        for (int i = 0; i < c.frames; ++i) {
            // The lengths repeat in turn: with four of them, frame 4 takes the first again. The
            // entering frame uses up a length too, though its time isn't counted.
            float length = c.lengths[static_cast<size_t>(i) % c.lengths.size()];
            f.frames(1, length);
            if (i > 0) // the first frame enters the state at 0; each later one plays a scaled frame
                real += length;
        }
        // The normalized time keeps counting past 1 for a looping clip. In the first case 99
        // frames of 1/60 s play 1.65 s, which is 6.6 loops, and multiplying by the loop length
        // gives the seconds back.
        double played = static_cast<double>(a.normalizedTime()) * 0.25;
        // This ties the animator's clock to the real time stepped. The expected events are then
        // worked out from the animator's own clock, because a rounding difference right at an
        // event's time could otherwise add or lose one crossing.
        ASSERT_NEAR(played, real * c.scale, 1e-4);
        EXPECT_EQ(f.events(a).methods(), expectedFires(played));
        EXPECT_TRUE(f.tw.warnings().empty());
    }
}

TEST(AnimatorEventsTest, AFrameLongerThanALoopCrossesTheEventEachLoop) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({ "states": [ { "name": "spin", "clip": { "length": 0.1, "loop": true,
        "events": [ { "time": 0.05, "method": "Hit" } ] } } ] })"));
    auto& log = f.events(a);
    // Enters the state at 0, so that the long frame below starts exactly at the loop's start.
    f.frames(1);
    f.frames(1, 0.3f); // 0.3 s in one frame: crosses 0.05, 0.15 and 0.25
    ASSERT_EQ(log.count("Hit"), 3);
    // Entries are added in order of delivery, so if the first and the last share a frame the
    // middle one does too.
    EXPECT_EQ(log.received[0].frame, log.received[2].frame) << "all in that one frame";
}

TEST(AnimatorEventsTest, EventsAtTheStartFireOnEntryAndOneShotClipsFireOnce) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "trigger" } ],
        "states": [ { "name": "first", "clip": { "length": 0.3, "events": [
                          { "time": 0, "method": "Hit" }, { "time": 0.3, "method": "Say", "arg": "end" } ] } },
                    { "name": "second", "clip": { "length": 1, "events": [ { "time": 0, "method": "Count", "arg": 2 } ] } } ],
        "transitions": [ { "from": "first", "to": "second", "conditions": [ { "param": "go" } ] } ] })"));
    auto& log = f.events(a);
    f.frames(1);
    ASSERT_EQ(log.count("Hit"), 1) << "the default state's start, on the first frame";
    // Two seconds, far past the clip's 0.3 s. The state stays where it is because the trigger is
    // not set, so a repeat of either event would show up here.
    f.frames(120);
    EXPECT_EQ(log.count("Hit"), 1);
    EXPECT_EQ(log.count("Say"), 1) << "an event at the very end of a one-shot clip";
    a.setTrigger("go");
    f.frames(1);
    // Read straight after the step, so it is the number the recorder stamped on events of that
    // step.
    uint64_t entered = f.tw->time().frameCount();
    ASSERT_EQ(log.count("Count"), 1);
    EXPECT_EQ(log.received.back().frame, entered) << "in the frame the transition began";
    EXPECT_EQ(log.received.back().arg, "2");
}

TEST(AnimatorEventsTest, ArgumentsReachTheMethodsAndAThrowingEventStopsOnlyItself) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({ "states": [ { "name": "s", "clip": { "length": 1, "events": [
        { "time": 0.01, "method": "Count", "arg": 7 },
        { "time": 0.01, "method": "Boom" },
        { "time": 0.01, "method": "Amount", "arg": 2.0 },
        { "time": 0.01, "method": "Say", "arg": "a string longer than a short one" } ] } } ] })"));
    // The second frame reaches about 0.017 s and so crosses all four events at once. They share
    // one time, which leaves their order in the list to decide who goes first, with the throwing
    // one between others.
    f.frames(3);
    auto& r = f.events(a).received;
    // The throwing handler records nothing, hence three entries for four events.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].method + " " + r[0].arg, "Count 7");
    // The recorder formats floats with std::to_string, which writes six decimals.
    EXPECT_EQ(r[1].method + " " + r[1].arg, "Amount 2.000000");
    EXPECT_EQ(r[2].method + " " + r[2].arg, "Say a string longer than a short one");
    ASSERT_EQ(f.tw.errors().size(), 1u);
    EXPECT_NE(f.tw.errors()[0].find("boom"), std::string::npos) << f.tw.errors()[0];
    EXPECT_NE(f.tw.errors()[0].find("Hero"), std::string::npos) << "names the object";
}

TEST(AnimatorEventsTest, AMethodNobodyHasIsWarnedOncePerName) {
    AnimFixture f;
    auto g = f.graph(R"({ "states": [ { "name": "s", "clip": { "length": 0.1, "loop": true,
        "events": [ { "time": 0.05, "method": "Nope" }, { "time": 0.07, "method": "Nada" } ] } } ] })");
    // Both animators share one graph. In 60 frames each plays about 0.98 s and crosses each event
    // ten times, so a single warning for a name has to cover twenty deliveries on two objects.
    f.animated(g, "one");
    f.animated(g, "two");
    f.frames(60);
    EXPECT_EQ(f.warningsMentioning("\"Nope\""), 1);
    EXPECT_EQ(f.warningsMentioning("\"Nada\""), 1);
    EXPECT_TRUE(f.tw.errors().empty());
}

// An event handler that switches its own object off: the rest of that frame's events must not run.
struct SwitchOff : Component {
    void Off() { gameObject().setActive(false); }
    static void reflect(TypeBuilder<SwitchOff>& t) { t.method("Off", &SwitchOff::Off); }
};

TEST(AnimatorEventsTest, AnEventThatDeactivatesTheObjectEndsThatFramesEvents) {
    AnimFixture f;
    f.tw->types().add<SwitchOff>("SwitchOff");
    Animator& a = f.animated(f.graph(R"({ "states": [ { "name": "s", "clip": { "length": 1, "events": [
        { "time": 0.01, "method": "Off" }, { "time": 0.012, "method": "Hit" } ] } } ] })"));
    // Added before the first step, so the "Off" event has a receiver by the time it is crossed.
    a.gameObject().addComponent<SwitchOff>();
    // The first frame enters the state and the second plays 0.05 s. Both events fall in that
    // second frame, so "Hit" is already due when the object goes inactive.
    f.frames(2, 0.05f);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_EQ(f.events(a).count("Hit"), 0);
}

} // namespace

namespace {

// Two receivers of one event; the first swaps the animator's graph for another.
struct SwapGraph : Component {
    // Holds the replacement graph until the event arrives, as no animator uses it before that.
    std::shared_ptr<const AnimatorController> other;
    // Runs while the animator is still delivering events of the graph being replaced.
    void Hit() { getComponent<Animator>()->setController(other); }
    static void reflect(TypeBuilder<SwapGraph>& t) { t.method("Hit", &SwapGraph::Hit); }
};

TEST(AnimatorEventsTest, AnEventMayGiveTheAnimatorAnotherGraph) {
    AnimFixture f;
    f.tw->types().add<SwapGraph>("SwapGraph");
    GameObject& o = f.tw->createObject("Hero");
    // Added ahead of the recorder, so the recorder is the receiver still waiting when the graph
    // changes.
    auto& swap = o.addComponent<SwapGraph>();
    auto& log = o.addComponent<anim_test::EventLog>();
    swap.other = f.graph(R"({ "states": [ { "name": "other" } ] })");
    auto& a = o.addComponent<Animator>();
    // Only the animator holds the first graph: swapping it frees it unless playback keeps it.
    a.setController(f.graph(R"({ "states": [ { "name": "first", "clip": { "length": 1, "events": [
        { "time": 0, "method": "Hit" }, { "time": 0, "method": "Say", "arg": "never" } ] } } ] })"));
    // The events at 0 fire on the first frame. The second gives the replacement graph a frame of
    // its own, and its only state has no clip and thus no events to confuse the counts.
    f.frames(2);
    EXPECT_EQ(log.count("Hit"), 1) << "the second receiver of the event still gets it";
    EXPECT_EQ(log.count("Say"), 0) << "the old graph's later events do not fire";
    EXPECT_EQ(a.currentStateName(), "other");
}

} // namespace
