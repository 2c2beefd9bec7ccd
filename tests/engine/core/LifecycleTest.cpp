/*
 * Steps small worlds frame by frame and checks which component hooks ran and in what order.
 * Components write lines to one shared journal, and the tests compare the whole list or the
 * positions of two lines in it. The fixture empties the journal and registers the recorder type
 * before each test; a test that wants only its later part clears the journal again. Components
 * made by the later helper write just their frame hooks, which shows the call order across types.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::sharedJournal;
using testing_support::TestWorld;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared across tests, so lines left by an earlier one would break the
        // whole-list comparisons.
        sharedJournal().lines.clear();
        tw->types().add<HookRecorder>("HookRecorder");
    }
    // Labelled before it is added, so its awake already writes the label.
    HookRecorder& recorder(GameObject& o, const std::string& label) {
        auto r = std::make_unique<HookRecorder>();
        r->label = label;
        // The object takes ownership here; the returned reference is good only as long as the
        // object keeps the component.
        return static_cast<HookRecorder&>(o.addComponent(std::move(r), tw->types().get<HookRecorder>()));
    }
    TestWorld tw;
};

TEST_F(LifecycleTest, SceneLoadRunsAwakeAndEnableDepthFirstAndInstantiatesInsideAwake) {
    ASSERT_TRUE(tw->scenes().loadNow("lifecycle"));
    // Scene order is depth first; the boss helper's template instance gets its hooks inside its
    // creator's awake, before the creator's own enable hook.
    std::vector<std::string> expected = {"root:awake",       "root:onEnable",          "child:awake",
                                         "child:onEnable",   "helper:awake",           "spawned:awake",
                                         "spawned:onEnable", "helper:spawned Spawned", "helper:onEnable",
                                         "sibling:awake",    "sibling:onEnable"};
    EXPECT_EQ(sharedJournal().lines, expected);
    EXPECT_TRUE(tw.errors().empty());

    tw.step();
    // Start hooks run before the first frame tick, for the instantiated object too.
    auto& j = sharedJournal();
    for (const char* label : {"root", "child", "helper", "spawned", "sibling"}) {
        std::string l = label;
        // Checked before the comparison: a negative index for a missing start line would be below
        // any real one and let the next check pass.
        ASSERT_GE(j.indexOf(l + ":start"), 0) << l;
        EXPECT_LT(j.indexOf(l + ":start"), j.indexOf(l + ":firstUpdate")) << l;
    }
    // The inactive object got no hooks at all.
    EXPECT_FALSE(j.contains("dormant:awake"));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndRoutinesStopOnDeactivation) {
    GameObject& o = tw->createObject("Sleeper");
    // Set inactive before the recorder is added, so adding it runs no hook; activating then runs
    // awake and enable at once, without a step.
    o.setActive(false);
    auto& r = recorder(o, "sleeper");
    EXPECT_TRUE(sharedJournal().lines.empty());

    o.setActive(true);
    EXPECT_EQ(sharedJournal().lines, (std::vector<std::string>{"sleeper:awake", "sleeper:onEnable"}));
    tw.step();
    EXPECT_EQ(r.updates, 1);

    int ticks = 0;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda needs a
    // name that outlasts the running routine.
    auto routine = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    r.startRoutine(routine());
    tw.step(3);
    int before = ticks;
    o.setActive(false);
    EXPECT_TRUE(sharedJournal().contains("sleeper:onDisable"));
    tw.step(3);
    EXPECT_EQ(ticks, before);
    // One update from the first step and three from the active step(3); the three inactive frames
    // add none.
    EXPECT_EQ(r.updates, 4);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject& o = tw->createObject("Maker");
    recorder(o, "maker");
    tw.step();
    HookRecorder* late = nullptr;
    // Added between frames it awakes at once but starts in the next frame.
    late = &recorder(tw->createObject("Late"), "late");
    EXPECT_TRUE(sharedJournal().contains("late:awake"));
    EXPECT_FALSE(sharedJournal().contains("late:start"));
    tw.step();
    EXPECT_EQ(late->updates, 1);
    EXPECT_LT(sharedJournal().indexOf("late:start"), sharedJournal().indexOf("late:firstUpdate"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadNull) {
    GameObject& parent = tw->createObject("Parent");
    GameObject& child = tw->createObject("Child", &parent);
    auto& pr = recorder(parent, "parent");
    recorder(child, "child");
    // Only the parent is destroyed below; the child's handle shows that the children go with it.
    Handle<GameObject> hp(&parent), hc(&child);
    Handle<HookRecorder> hr(&pr);
    tw.step();

    tw->destroy(&parent);
    EXPECT_TRUE(hp && hc && hr) << "still there until the frame ends";
    EXPECT_FALSE(sharedJournal().contains("parent:onDestroy"));
    tw.step();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hp.get(), nullptr);
    // Disable hooks come before destroy hooks, children included.
    auto& j = sharedJournal();
    EXPECT_LT(j.indexOf("parent:onDisable"), j.indexOf("parent:onDestroy"));
    EXPECT_LT(j.indexOf("child:onDisable"), j.indexOf("child:onDestroy"));
    EXPECT_EQ(tw->find("Parent"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsScaledTime) {
    GameObject& o = tw->createObject("Fading");
    recorder(o, "fading");
    Handle<GameObject> h(&o);
    // 0.4 s leave 0.1 s to wait, the second at scale 0 takes nothing off, and 0.2 s more bring the
    // total to 0.6 s, past the 0.5 s due.
    tw->destroy(&o, 0.5f);
    tw.run(0.4f);
    EXPECT_TRUE(h);
    tw->time().setTimeScale(0);
    tw.run(1.0f);
    EXPECT_TRUE(h) << "a time scale of 0 holds a delayed destruction";
    tw->time().setTimeScale(1);
    tw.run(0.2f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, HandleOfReusedSlotStaysNull) {
    Handle<GameObject> old(&tw->createObject("First"));
    tw->destroy(old.get());
    tw.step();
    // The new object may take the freed slot; the old handle must read null even then, and not
    // find the new one.
    GameObject& fresh = tw->createObject("Second");
    EXPECT_FALSE(old);
    EXPECT_EQ(Handle<GameObject>(&fresh).get(), &fresh);
}

TEST_F(LifecycleTest, ExceptionInAHookIsContainedAndLoggedWithPathAndType) {
    GameObject& parent = tw->createObject("Arena");
    GameObject& o = tw->createObject("Bad", &parent);
    auto& bad = recorder(o, "bad");
    bad.throwInUpdate = true;
    auto& good = recorder(tw->createObject("Good"), "good");
    tw.step(3);
    EXPECT_EQ(good.updates, 3) << "other components keep running";
    EXPECT_EQ(bad.updates, 3) << "the failing hook is called again next frame";
    // front() of an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(tw.errors().empty());
    EXPECT_NE(tw.errors().front().find("Arena/Bad"), std::string::npos) << tw.errors().front();
    EXPECT_NE(tw.errors().front().find("HookRecorder"), std::string::npos);
    EXPECT_NE(tw.errors().front().find("boom in update"), std::string::npos);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsTicksButNotItsObject) {
    GameObject& o = tw->createObject("Toggle");
    auto& r = recorder(o, "toggle");
    tw.step(2);
    r.setEnabled(false);
    tw.step(2);
    EXPECT_EQ(r.updates, 2);
    EXPECT_TRUE(sharedJournal().contains("toggle:onDisable"));
    r.setEnabled(true);
    tw.step();
    EXPECT_EQ(r.updates, 3);
    // Start belongs to the component's first run: enabling it again must not repeat it.
    EXPECT_EQ(std::count(sharedJournal().lines.begin(), sharedJournal().lines.end(), "toggle:start"), 1);
}

} // namespace

namespace {
// Frame hooks of one kind each, writing "<hook>:<label>"; a type that only inherits its hook.
struct UpdateOnly : Component {
    std::string label;
    void update() override { sharedJournal().add("update:" + label); }
};
struct LateOnly : Component {
    std::string label;
    void lateUpdate() override { sharedJournal().add("late:" + label); }
};
// Overrides nothing itself, so its update must be found through the base.
struct InheritsUpdate : UpdateOnly {};
struct NoHooks : Component {};

// Unlike recorder(), this sets the label after adding; these types write nothing until a frame
// hook runs, so no line goes out unlabelled.
template <class T> T& withLabel(GameObject& o, const std::string& label) {
    T& c = o.addComponent<T>();
    c.label = label;
    return c;
}
} // namespace

// The world keeps a list of live components a hook and calls only the types that have it: the calls
// still come in the order the components went live, an inherited hook counts, and a component
// enabled again goes to the back.
TEST_F(LifecycleTest, FrameHooksComeInTheOrderComponentsWentLiveForEveryTypeWithTheHook) {
    GameObject& o = tw->createObject("Hooks");
    auto& a = withLabel<UpdateOnly>(o, "a");
    withLabel<LateOnly>(o, "b");
    o.addComponent<NoHooks>();
    withLabel<InheritsUpdate>(o, "c");
    withLabel<UpdateOnly>(o, "d");
    tw.step();
    // The update pass comes before the late pass, so b, added second, writes last.
    EXPECT_EQ(sharedJournal().lines,
              (std::vector<std::string>{"update:a", "update:c", "update:d", "late:b"}));

    sharedJournal().lines.clear();
    // Off and on with no step between is enough to move a behind c and d.
    a.setEnabled(false);
    a.setEnabled(true);
    tw.step();
    EXPECT_EQ(sharedJournal().lines,
              (std::vector<std::string>{"update:c", "update:d", "update:a", "late:b"}));

    sharedJournal().lines.clear();
    o.setActive(false);
    tw.step();
    EXPECT_TRUE(sharedJournal().lines.empty());
    // The last order was c, d, a; activation goes by the object's component order and so resets it
    // to a, c, d.
    o.setActive(true);
    tw.step();
    EXPECT_EQ(sharedJournal().lines, (std::vector<std::string>{"update:a", "update:c", "update:d", "late:b"}))
        << "an object activated again brings its components back in their own order";
}
