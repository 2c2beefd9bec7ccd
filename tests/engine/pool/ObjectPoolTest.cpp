/*
 * Exercises an object pool that makes instances of JSON templates ahead of time, hands them out,
 * takes them back and culls the idle ones. A probe component put into the templates logs its
 * lifecycle hooks to one shared journal, so a test can tell a woken instance from a reused one by
 * the hooks logged under its id. The fixture empties that journal and sets up a fresh world and
 * pool per test. Tests then register a template with options, spawn, let frames run, and compare
 * counts, placement, hooks and log messages.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/pool/DestroyAfter.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolInstall.h"
#include "engine/resources/Json.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Writes the hooks its instance receives into a shared list, with the instance's id.
class PoolProbe : public Component {
public:
    // One list for the whole process, outliving each test's world; without the clear in SetUp,
    // lines of an earlier test with the same slot index would be read as this one's.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    // Notes the first tick only, so a test may run many frames and still compare the exact hook
    // list.
    void update() override {
        if (!updated_)
            note("firstUpdate");
        updated_ = true;
    }
    void onDisable() override { note("onDisable"); }

private:
    // Lines have the form slot, colon, hook, such as "12:awake"; hooksOf() relies on that form.
    void note(const char* hook) {
        journal().push_back(std::to_string(gameObject().slotIndex()) + ":" + hook);
    }
    bool updated_ = false;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The probe type is registered by name because the templates refer to it as the string
    // "PoolProbe" in their JSON; this has to come before a template is instantiated.
    void SetUp() override {
        PoolProbe::journal().clear();
        installPool(tw.world());
        tw->types().add<PoolProbe>("PoolProbe");
        pool = &tw->createObject("Pool").addComponent<ObjectPool>();
    }
    // Each call makes a new Template object. Pools are told apart by that object and not by its
    // content, so tests hold on to the pointer to reach the same pool again.
    std::shared_ptr<const Template> prefab(const std::string& json, const std::string& name = "effect") {
        return std::make_shared<Template>(parseJson(json, name), name);
    }
    // The position, rotation and scale all differ from the defaults, so a test can see whether a
    // value came from the template or from the spawn call. A lifetime above 0 appends a
    // DestroyAfter component: 0.1 becomes "delay": 0.100000.
    std::shared_ptr<const Template> effect(float lifetime = 0) {
        std::string life =
            lifetime > 0 ? R"(, { "type": "DestroyAfter", "delay": )" + std::to_string(lifetime) + " }" : "";
        return prefab(R"({ "name": "effect", "position": [1, 2, 0], "rotation": 45, "scale": [2, 2, 1],
                           "components": [ { "type": "PoolProbe" })" +
                      life + "] }");
    }
    static std::string id(GameObject* o) { return std::to_string(o->slotIndex()); }
    static std::vector<std::string> hooksOf(GameObject* o) {
        std::vector<std::string> out;
        // The match is anchored at the start of the line and includes the colon, so id 1 does not
        // pick up "12:awake"; cutting the id's length plus one leaves "awake".
        for (auto& l : PoolProbe::journal())
            if (l.rfind(id(o) + ":", 0) == 0)
                out.push_back(l.substr(id(o).size() + 1));
        return out;
    }
    // The pool options the fight scene uses for every template.
    static PoolOptions fightOptions() {
        PoolOptions o;
        o.preloadAmount = 2;
        // Turns the limit on but leaves limitAmount at its default; tests that go up to the limit
        // set their own.
        o.limitInstances = true;
        o.recycleOldest = false;
        o.cullDespawned = true;
        o.cullAbove = 10;
        o.cullDelay = 5;
        o.cullMaxPerPass = 5;
        return o;
    }

    TestWorld tw;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, RegisteringMakesInactiveInstancesAheadWithNoHooks) {
    auto t = effect();
    TemplatePool* p = pool->add(t, fightOptions());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool->count(*t), 2);
    EXPECT_EQ(p->idleCount(), 2);
    EXPECT_EQ(p->spawnedCount(), 0);
    EXPECT_TRUE(PoolProbe::journal().empty());
    GameObject& store = pool->store();
    ASSERT_EQ(store.childCount(), 2u);
    EXPECT_FALSE(store.child(0)->activeInHierarchy());
    // Frames passing must not wake the stored instances either: the journal is still empty after
    // three.
    tw.step(3);
    EXPECT_TRUE(PoolProbe::journal().empty());
}

TEST_F(ObjectPoolTest, RegisteringATemplateTwiceKeepsOnePool) {
    auto t = effect();
    TemplatePool* first = pool->add(t, fightOptions());
    PoolOptions more = fightOptions();
    more.preloadAmount = 5;
    TemplatePool* second = pool->add(t, more);
    // The second call returns the existing pool and its options are dropped: the preload stays 2,
    // not 5, and no instances are added.
    EXPECT_EQ(first, second);
    EXPECT_EQ(pool->poolCount(), 1u);
    EXPECT_EQ(pool->count(*t), 2);
    EXPECT_EQ(first->options().preloadAmount, 2);

    pool->add(effect()); // another template, even with the same content, is another pool
    EXPECT_EQ(pool->poolCount(), 2u);
}

TEST_F(ObjectPoolTest, SpawnedInstanceGetsItsHooksLikeAnyInstantiatedObject) {
    // With 2 preloaded the spawn hands out a stored instance, with 0 it has to build one; the
    // hooks must be the same either way.
    for (int preload : {2, 0}) {
        SCOPED_TRACE(preload);
        PoolProbe::journal().clear();
        auto t = effect();
        PoolOptions o = fightOptions();
        o.preloadAmount = preload;
        pool->add(t, o);

        GameObject* e = pool->spawn(t, {3, 4, 0});
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->activeInHierarchy());
        // Preloaded instances are children of the store; a spawned one has been taken out to the
        // top level.
        EXPECT_EQ(e->parent(), nullptr);
        // Creation and enable inside the call, start before the first frame tick.
        EXPECT_EQ(hooksOf(e), (std::vector<std::string>{"awake", "onEnable"}));
        tw.step();
        EXPECT_EQ(hooksOf(e), (std::vector<std::string>{"awake", "onEnable", "start", "firstUpdate"}));
        EXPECT_EQ(pool->find(*t)->spawnedCount(), 1);
        // Taking a preloaded instance leaves the total at 2, one spawned and one idle; with no
        // preload the one just built is the total.
        EXPECT_EQ(pool->count(*t), preload == 0 ? 1 : 2);
    }
}

TEST_F(ObjectPoolTest, PlacementOfSpawnedInstances) {
    for (int preload : {2, 0}) {
        SCOPED_TRACE(preload);
        auto t = effect();
        PoolOptions o;
        o.preloadAmount = preload;
        pool->add(t, o);

        // A position only: no rotation, whatever the template's own.
        GameObject* a = pool->spawn(t, {3, 4, 0});
        EXPECT_EQ(a->transform().position(), Vec3(3, 4, 0));
        EXPECT_EQ(a->transform().rotation(), Quat::identity());
        EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 1));

        Quat turned = Quat::euler(0, 180, 0);
        GameObject* b = pool->spawn(t, {-1, 0, 0}, turned);
        EXPECT_NEAR(Quat::angle(b->transform().rotation(), turned), 0, 1e-3);

        // No position: where the template puts itself.
        GameObject* c = pool->spawn(t);
        EXPECT_EQ(c->transform().position(), Vec3(1, 2, 0));
        EXPECT_NEAR(c->transform().eulerAngles().z, 45, 1e-3);
    }
}

TEST_F(ObjectPoolTest, TemplateSavedInactiveStillSpawnsActive) {
    for (int preload : {1, 0}) {
        SCOPED_TRACE(preload);
        auto t =
            prefab(R"({ "name": "dormant", "active": false, "components": [ { "type": "PoolProbe" } ] })");
        PoolOptions o;
        o.preloadAmount = preload;
        pool->add(t, o);
        GameObject* e = pool->spawn(t, {0, 0, 0});
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->activeInHierarchy());
        EXPECT_EQ(hooksOf(e), (std::vector<std::string>{"awake", "onEnable"}));
    }
}

TEST_F(ObjectPoolTest, InstancesThatDestroyThemselvesLeaveTheCountAndSpawningGoesOn) {
    auto t = effect(0.1f);
    PoolOptions o = fightOptions();
    // Three spawns just fill this limit: two use the preloaded instances and the third is built,
    // so no warning is due yet.
    o.limitAmount = 3;
    TemplatePool* p = pool->add(t, o);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(pool->spawn(t, {float(i), 0, 0}), nullptr);
    EXPECT_EQ(p->count(), 3);
    tw.run(0.2f);
    EXPECT_EQ(p->count(), 0);
    EXPECT_TRUE(tw.warnings().empty());

    // Past the limit, with no recycling: still an instance every time, and one warning.
    std::vector<Handle<GameObject>> live;
    for (int i = 0; i < 8; ++i) {
        GameObject* e = pool->spawn(t, {0, float(i), 0});
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->activeInHierarchy());
        live.emplace_back(e);
    }
    EXPECT_EQ(p->count(), 8);
    // The pool was empty, so spawns 1 to 3 fit the limit of 3, the fourth warns, and the four
    // after it add no further warning.
    EXPECT_EQ(tw.warnings().size(), 1u);
    tw.run(0.2f);
    EXPECT_EQ(p->count(), 0);
    for (auto& h : live)
        EXPECT_FALSE(h);
    EXPECT_NE(pool->spawn(t), nullptr);
}

TEST_F(ObjectPoolTest, KeptInstancesThatDestroyThemselvesComeBackAtTheFrameEndAndAreSpawnedAgain) {
    // Ends itself after 0.1 s: with keepDestroyed the pool takes it back instead of it going.
    auto t = effect(0.1f);
    PoolOptions o = fightOptions();
    o.preloadAmount = 0;
    // Room for both instances, so neither is dropped for being over the limit when it comes back.
    o.limitAmount = 2;
    o.keepDestroyed = true;
    TemplatePool* p = pool->add(t, o);
    GameObject* a = pool->spawn(t, {1, 0, 0});
    GameObject* b = pool->spawn(t, {2, 0, 0});
    // Destroyed twice in one frame: taken back once, and still only once idle.
    tw->destroy(b);
    tw->destroy(b);
    tw.step();
    EXPECT_FALSE(b->activeSelf()) << "handed back at the end of the frame";
    EXPECT_EQ(p->idleCount(), 1);
    tw.run(0.2f);
    Handle<GameObject> first(a);
    ASSERT_TRUE(first) << "kept, not destroyed";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(p->count(), 2);
    EXPECT_EQ(p->idleCount(), 2);
    EXPECT_EQ(hooksOf(a),
              (std::vector<std::string>{"awake", "onEnable", "start", "firstUpdate", "onDisable"}))
        << "its disable hook ran, and it was not woken or started again";

    // Spawned again, the very objects come back where they are asked for; nothing new is built.
    GameObject* again = pool->spawn(t, {7, 0, 0});
    EXPECT_TRUE(again == a || again == b);
    EXPECT_EQ(again->transform().position(), Vec3(7, 0, 0));
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(p->count(), 2);

    // The same pool without keepDestroyed lets them go, as before.
    auto plain = prefab(R"({ "name": "plain", "components": [ { "type": "PoolProbe" } ] })", "plain");
    pool->add(plain, fightOptions());
    Handle<GameObject> gone(pool->spawn(plain));
    tw->destroy(gone.get());
    tw.step();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(tw.warnings().empty());
}

TEST_F(ObjectPoolTest, AKeptInstanceBeyondTheLimitGoesAsADespawnedOneWould) {
    auto t = effect();
    PoolOptions o;
    o.limitInstances = true;
    o.limitAmount = 1;
    o.keepDestroyed = true;
    TemplatePool* p = pool->add(t, o);
    Handle<GameObject> a(pool->spawn(t));
    Handle<GameObject> b(pool->spawn(t)); // past the limit: made anyway, with one warning
    tw->destroy(a.get());
    tw->destroy(b.get());
    tw.step();
    EXPECT_EQ(p->count(), 1) << "one kept, the one over the limit destroyed";
    // Exactly one handle is still live; which of the two survives is left open.
    EXPECT_EQ(static_cast<bool>(a) + static_cast<bool>(b), 1);
}

TEST_F(ObjectPoolTest, RecycleOldestReusesTheOldestSpawnedInstance) {
    auto t = effect();
    PoolOptions o;
    o.limitInstances = true;
    o.limitAmount = 2;
    o.recycleOldest = true;
    pool->add(t, o);
    GameObject* a = pool->spawn(t, {0, 0, 0});
    GameObject* b = pool->spawn(t, {1, 0, 0});
    // Lets the first instance start and update before it is recycled, so the list below shows that
    // recycling adds a disable and an enable but no second awake or start.
    tw.step();
    GameObject* c = pool->spawn(t, {5, 0, 0});
    EXPECT_EQ(c, a);
    EXPECT_EQ(pool->count(*t), 2);
    EXPECT_EQ(c->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(hooksOf(a), (std::vector<std::string>{"awake", "onEnable", "start", "firstUpdate", "onDisable",
                                                    "onEnable"}));
    // Being recycled made the first instance the newest, so the oldest is now b.
    EXPECT_EQ(pool->spawn(t), b);
}

TEST_F(ObjectPoolTest, DespawnedInstancesWaitIdleAndAreCulledInPasses) {
    auto t = effect();
    PoolOptions o;
    o.cullDespawned = true;
    o.cullAbove = 1;
    o.cullMaxPerPass = 2;
    o.cullDelay = 1;
    TemplatePool* p = pool->add(t, o);
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 6; ++i)
        spawned.push_back(pool->spawn(t));
    tw.step();
    for (GameObject* e : spawned)
        EXPECT_TRUE(pool->despawn(*e));
    EXPECT_FALSE(spawned[0]->activeInHierarchy());
    EXPECT_EQ(p->idleCount(), 6);
    // A despawned instance comes back without a second start.
    GameObject* again = pool->spawn(t);
    // The last one despawned is the first handed out again.
    EXPECT_EQ(again, spawned[5]);
    EXPECT_TRUE(pool->despawn(*again));

    // Each pass removes at most 2 and stops at cullAbove, one second apart: 6, 4, 2, then 1, where
    // the last pass takes a single instance. The extra 0.1 s puts each check just after its pass,
    // not on it.
    tw.run(1.1f);
    EXPECT_EQ(p->idleCount(), 4);
    tw.run(1.0f);
    EXPECT_EQ(p->idleCount(), 2);
    tw.run(1.0f);
    EXPECT_EQ(p->idleCount(), 1);
    tw.run(3.0f);
    EXPECT_EQ(p->idleCount(), 1);

    GameObject& stranger = tw->createObject("stranger");
    // An object the pool did not spawn is refused with a log message.
    EXPECT_FALSE(pool->despawn(stranger));
    EXPECT_TRUE(tw.logged("was not spawned by it"));
}

TEST_F(ObjectPoolTest, UnregisteredTemplatesRegisterThemselvesAndMissingOnesAreLogged) {
    auto t = effect();
    EXPECT_NE(pool->spawn(t, {1, 1, 0}), nullptr);
    EXPECT_TRUE(pool->isRegistered(*t));
    EXPECT_EQ(pool->spawn(nullptr), nullptr);
    EXPECT_EQ(pool->add(nullptr), nullptr);
    // One error from each of the two null calls; the unregistered template caused none.
    EXPECT_EQ(tw.errors().size(), 2u);
}

TEST_F(ObjectPoolTest, PoolInDataRegistersItsTemplatesWhenItWakes) {
    TestWorld data(testing_support::testDataDir() + "/pool");
    // This second world shares nothing with the fixture's, so it needs its own pool set-up and
    // probe type before the scene is loaded.
    installPool(data.world());
    data->types().add<PoolProbe>("PoolProbe");
    ASSERT_TRUE(data->scenes().loadNow("pool"));
    auto* p = data->find("Pool")->getComponent<ObjectPool>();
    ASSERT_NE(p, nullptr);
    // The pool is looked up by template object, so this load has to yield the same one that the
    // scene's pool registered.
    auto spark = data->resources().load<Template>("Prefabs/spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(p->count(*spark), 3);
    data.run(1.0f);
    EXPECT_TRUE(data.errors().empty());
}

} // namespace
