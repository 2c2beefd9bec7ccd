/*
 * Loads scenes and templates from data files and checks what ends up in the world: component
 * fields, references, bound calls, logged errors and the moment one scene replaces another. Wiring
 * is the target for field data, and HookRecorder writes lifecycle hooks to a journal shared by all
 * its instances. The fixture empties that journal and registers both types before each test, as a
 * scene can only create component types its world knows. Requested loads take effect when a frame
 * is stepped, whereas loadNow finishes inside the call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/resources/Json.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::sharedJournal;
using testing_support::TestWorld;

namespace wiring {

enum class Mood { Normal, Angry, RunAway };
// The argument only selects the overload by its type. Standing in Mood's own namespace lets
// argument-dependent lookup find the function from code elsewhere. An enumerator added to Mood
// needs an entry here too, or it has no name to be written by.
constexpr auto enumNames(Mood) {
    return std::array{EnumName<Mood>{"Normal", Mood::Normal}, EnumName<Mood>{"Angry", Mood::Angry},
                      EnumName<Mood>{"RunAway", Mood::RunAway}};
}

// A component with one field of every kind scene data can set.
struct Wiring : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 offset{};
    Color tint{};
    Mood mood = Mood::Normal;
    Mood moodByValue = Mood::Normal;
    std::vector<int> steps;
    // References to things in the scene are handles, written in the data as object paths. The
    // template below is a resource, so it is held by shared pointer and to const.
    Handle<GameObject> target;
    Handle<HookRecorder> recorder;
    std::shared_ptr<const Template> effect;
    CallList onFire;

    // Runs the calls bound in the data. It is also registered as a method in reflect, by name.
    void Fire() { onFire.invoke(); }

    // The strings are the keys used in scene files, so renaming one breaks the data that uses it.
    // A key with no entry here is reported as "no field".
    static void reflect(TypeBuilder<Wiring>& t) {
        t.field("count", &Wiring::count);
        t.field("speed", &Wiring::speed);
        t.field("flag", &Wiring::flag);
        t.field("label", &Wiring::label);
        t.field("offset", &Wiring::offset);
        t.field("tint", &Wiring::tint);
        t.field("mood", &Wiring::mood);
        t.field("moodByValue", &Wiring::moodByValue);
        t.field("steps", &Wiring::steps);
        t.field("target", &Wiring::target);
        t.field("recorder", &Wiring::recorder);
        t.field("effect", &Wiring::effect);
        t.field("onFire", &Wiring::onFire);
        t.method("Fire", &Wiring::Fire);
    }
};

} // namespace wiring

using wiring::Wiring;

namespace {

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal outlives each test's world, so lines from an earlier test would upset the
        // checks for exact or absent lines.
        sharedJournal().lines.clear();
        tw->types().add<HookRecorder>("HookRecorder");
        tw->types().add<Wiring>("Wiring");
    }
    // Held by value: gtest makes a new fixture for each test, so each one starts with a fresh
    // world and log.
    TestWorld tw;
};

TEST_F(SceneLoadingTest, FieldsReferencesAndBindingsAreSetFromData) {
    ASSERT_TRUE(tw->scenes().loadNow("wiring"));
    EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
    GameObject* boss = tw->find("Boss");
    ASSERT_TRUE(boss);
    auto* w = boss->getComponent<Wiring>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->label, "扑街");
    EXPECT_EQ(w->offset, Vec3(1, 2, 0));
    // Alpha is a byte out of 255, so 128 gives about 0.502 and not exactly one half.
    EXPECT_EQ(w->tint, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(w->mood, wiring::Mood::Angry);
    EXPECT_EQ(w->moodByValue, wiring::Mood::RunAway);
    EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 3}));
    // A reference to an object defined later in the file resolves.
    ASSERT_TRUE(w->target);
    EXPECT_EQ(w->target->path(), "Canvas/UI/hp");
    ASSERT_TRUE(w->recorder);
    EXPECT_EQ(w->recorder->label, "hero");
    ASSERT_TRUE(w->effect);
    EXPECT_EQ(w->effect->resourcePath(), "Prefabs/spawned");

    EXPECT_EQ(boss->transform().localPosition(), Vec3(4, -1, 0));
    EXPECT_EQ(boss->transform().localScale(), Vec3(-1, 1, 1));
    EXPECT_EQ(boss->tag(), "Enemy");

    // The binding calls the hero's recorder with its argument, then the untyped one every component.
    w->Fire();
    auto* hero = tw->find("Hero")->getComponent<HookRecorder>();
    EXPECT_EQ(hero->pings, 2);
    EXPECT_EQ(hero->lastArg, 7);
}

TEST_F(SceneLoadingTest, TemplateInstanceInASceneTakesOverridesAndItsOwnPaths) {
    ASSERT_TRUE(tw->scenes().loadNow("wiring"));
    GameObject* fx = tw->find("Effects/Spark");
    ASSERT_TRUE(fx);
    auto* w = fx->getComponent<Wiring>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->count, 42) << "the scene's override";
    EXPECT_FLOAT_EQ(w->speed, 9.0f) << "the template's own value";
    ASSERT_TRUE(w->target);
    // Compared by address, so an object called glow elsewhere in the scene would not pass.
    EXPECT_EQ(w->target.get(), fx->find("glow")) << "a path in a template starts at its root";
}

TEST_F(SceneLoadingTest, BadDataIsLoggedWithFileAndPlaceAndTheRestLoads) {
    ASSERT_TRUE(tw->scenes().loadNow("bad_fields"));
    const auto& e = tw.errors();
    // Looks for the fragment in any error line, so the order in which the problems are logged does
    // not matter.
    auto has = [&](const std::string& fragment) {
        return std::any_of(e.begin(), e.end(),
                           [&](auto& l) { return l.find(fragment) != std::string::npos; });
    };
    // The place reads from the top of the file: first object, first component, field count. The
    // numbers start at 0.
    EXPECT_TRUE(has("bad_fields.json: /objects/0/components/0/count: expected a number, found string"));
    EXPECT_TRUE(has("/objects/0/components/1: unknown component type \"NoSuchThing\""));
    EXPECT_TRUE(has("/objects/0/components/0/nope: no field \"nope\" on Wiring"));
    EXPECT_TRUE(has("/objects/0/components/0/mood: unknown name \"Furious\""));
    EXPECT_TRUE(has("/objects/0/components/0/target: no object at the path \"Nowhere\""));
    EXPECT_TRUE(has("/objects/1/template: cannot load the template"));
    // The good parts are there.
    auto* w = tw->find("Half")->getComponent<Wiring>();
    ASSERT_TRUE(w);
    // speed sits on the same component as the refused count, mood and target, so one bad field
    // does not cost the others.
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_TRUE(tw->find("Fine"));
}

TEST_F(SceneLoadingTest, MalformedOrMissingSceneKeepsTheCurrentOne) {
    // Puts a scene in place first, so there is one for the two failed loads to keep.
    ASSERT_TRUE(tw->scenes().loadNow("lifecycle"));
    tw.clearLog();
    EXPECT_FALSE(tw->scenes().loadNow("malformed"));
    ASSERT_FALSE(tw.errors().empty());
    EXPECT_NE(tw.errors().front().find("malformed.json:4:"), std::string::npos) << tw.errors().front();
    EXPECT_FALSE(tw->scenes().loadNow("does_not_exist"));
    EXPECT_EQ(tw->scene().name(), "lifecycle");
    // Runs a frame after the failures, to show the kept scene can still be stepped.
    tw.step();
}

TEST_F(SceneLoadingTest, LoadRequestsHappenAtTheEndOfTheFrame) {
    tw->scenes().setBuildList("lifecycle", {"lifecycle", "wiring"});
    ASSERT_TRUE(tw->scenes().loadNow(0));
    // This only records the request: the old scene is still current on the next line, and the step
    // after it makes the change. Code that calls load can therefore go on using its own objects
    // until the frame ends.
    tw->scenes().load(1);
    EXPECT_EQ(tw->scene().name(), "lifecycle");
    tw.step();
    EXPECT_EQ(tw->scene().name(), "wiring");
    EXPECT_EQ(tw->scene().buildIndex(), 1);
    // The old scene's objects got their destroy hooks.
    EXPECT_TRUE(sharedJournal().contains("root:onDestroy"));
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    tw->scenes().setBuildList("lifecycle", {"lifecycle", "wiring"});
    ASSERT_TRUE(tw->scenes().loadNow(0));
    auto load = tw->scenes().loadAsync(1);
    // Must be set before the first step, or the scene could be activated as soon as its file has
    // been read.
    load->allowSceneActivation = false;
    float last = 0;
    // The file is read on a worker thread: give it real time between frames.
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tw.step();
        EXPECT_GE(load->progress(), last) << "progress never goes back";
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // Thirty more frames show that 0.9 is a resting point and not a value caught in passing.
    tw.step(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(tw->scene().name(), "lifecycle");
    EXPECT_FALSE(sharedJournal().contains("hero:awake")) << "no hooks while held";

    load->allowSceneActivation = true;
    // The data is already waiting, so one frame is enough to activate the scene and run its awake
    // hooks.
    tw.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(tw->scene().name(), "wiring");
    EXPECT_TRUE(sharedJournal().contains("hero:awake"));
}

TEST_F(SceneLoadingTest, BackgroundLoadOfAMissingSceneFailsCleanly) {
    auto load = tw->scenes().loadAsync("does_not_exist");
    // A failed load counts as done, before any frame has run, so code waiting on isDone does not
    // wait forever. It has to ask failed() to tell the two outcomes apart.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    tw.step();
}

TEST_F(SceneLoadingTest, InstantiateRunsHooksInsideTheCallAndPlacesTheInstance) {
    auto t = tw->resources().load<Template>("Prefabs/spawned");
    ASSERT_TRUE(t);
    GameObject* o = t->instantiate(tw.world(), {1, 2, 0}, Quat::identity());
    ASSERT_TRUE(o);
    // Compares the whole journal before any step, so the hooks ran inside instantiate, awake
    // before onEnable, and no other hook was recorded.
    EXPECT_EQ(sharedJournal().lines, (std::vector<std::string>{"spawned:awake", "spawned:onEnable"}));
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 0));
}

TEST(JsonTest, ObjectsKeepTheirWrittenOrderAndRoundTrip) {
    Value v = parseJson(R"({"z": 1, "a": [true, null, 2.5, "s"], "m": {"k": -3}})", "inline");
    ASSERT_TRUE(v.isObject());
    // "z" is written before "a", so a container sorted by key would fail here.
    EXPECT_EQ(v.asObject()[0].first, "z");
    EXPECT_EQ(v.asObject()[1].first, "a");
    // Compares parsed values, not text, so toJson is free to choose its own spacing.
    EXPECT_EQ(parseJson(toJson(v), "again"), v);
    EXPECT_THROW(parseJson("{\"a\": }", "bad"), LoadError);
}

} // namespace
