/*
 * Spawns the real hit spark through a SpawnManager and checks what its ObjectPool holds
 * afterwards. Most tests take a ready manager from the fixture, register the spark with Init,
 * spawn it, let frames pass and then read the pool's counts or the world's log. The other cases
 * are a burst past the pool's limit, templates that cannot be found, and a manager whose object
 * has no pool.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioInstall.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolInstall.h"
#include "engine/render/RenderInstall.h"
#include "engine/tween/TweenInstall.h"
#include "game/fighters/FightersInstall.h"
#include "game/opponents/OpponentsInstall.h"
#include "game/opponents/SpawnManager.h"
#include "game/visual/VisualInstall.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// The fight's pool front over the game's own assets.
class SpawnManagerTest : public ::testing::Test {
protected:
    TestWorld tw{testing_support::assetsDir() + "/resources"};

    // The modules are installed before a test creates its first object. GoogleTest builds a new
    // fixture for each test, so pool counts and log lines do not carry over from one to the next.
    SpawnManagerTest() {
        engine::installRender(tw.world());
        engine::installAudio(tw.world());
        engine::installTween(tw.world());
        engine::installPhysics(tw.world());
        engine::installPool(tw.world());
        installVisual(tw.world());
        installFighters(tw.world());
        installOpponents(tw.world());
    }
    ~SpawnManagerTest() override { tw->shutdown(); }

    // The object stays inactive while its components are added, so the manager wakes only when its
    // ObjectPool is already beside it. Added to an active object without a pool, it warns and
    // makes its own, as the last test shows.
    SpawnManager& manager() {
        engine::GameObject& o = tw->createObject("SpawnManager");
        o.setActive(false);
        o.addComponent<engine::ObjectPool>();
        auto& m = o.addComponent<SpawnManager>();
        o.setActive(true);
        return m;
    }
    ObjectSpawner::TemplateRef spark() {
        return tw->resources().load<engine::Template>("Prefabs/Hero/Effect/hit00");
    }
};

TEST_F(SpawnManagerTest, PublishesItselfForTheFightersAndLetsGoWithItsObject) {
    SpawnManager& m = manager();
    EXPECT_EQ(SpawnManager::share.get(), &m);
    // The same object is published under its own type and under the base type, so both pointers
    // must be set here and both must be empty after the destroy.
    EXPECT_EQ(ObjectSpawner::share.get(), &m);
    tw->destroy(&m.gameObject());
    tw.step();
    EXPECT_FALSE(SpawnManager::share);
    EXPECT_FALSE(ObjectSpawner::share);
}

TEST_F(SpawnManagerTest, RegisteringMakesTwoIdleInstancesOnceWhateverTheRoute) {
    SpawnManager& m = manager();
    auto prefab = spark();
    ASSERT_TRUE(prefab);
    m.Init(prefab);
    // With the calls before and after it, this makes four registrations of one template: by
    // reference, twice in a list and by path. They must end in one pool with two idle instances,
    // not four pools or eight instances.
    m.Init(std::vector<ObjectSpawner::TemplateRef>{prefab, prefab});
    m.Init("Prefabs/Hero/Effect/hit00");
    engine::TemplatePool* pool = m.myPool->find(*prefab);
    ASSERT_TRUE(pool);
    EXPECT_EQ(m.myPool->poolCount(), 1u);
    EXPECT_EQ(pool->idleCount(), 2);
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_TRUE(pool->options().limitInstances);
    EXPECT_FALSE(pool->options().recycleOldest);
    EXPECT_TRUE(pool->options().cullDespawned);
}

TEST_F(SpawnManagerTest, SpawnWithOnlyAPositionHasNoRotation) {
    SpawnManager& m = manager();
    auto prefab = spark();
    m.Init(prefab);
    // This instance is left alive with a half turn, so that a rotation carried over to the next
    // spawn would show. A half turn about y has w near 0 and y near 1, while no rotation has w 1
    // and y 0.
    engine::GameObject* turned = m.SpawnOne(prefab, {1, 2, 0}, engine::Quat::euler(0, 180, 0));
    ASSERT_TRUE(turned);
    engine::GameObject* plain = m.SpawnOne(prefab, {3, 4, 0});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->activeInHierarchy());
    EXPECT_EQ(plain->transform().position(), (engine::Vec3{3, 4, 0}));
    engine::Quat q = plain->transform().rotation();
    EXPECT_FLOAT_EQ(q.w, 1);
    EXPECT_FLOAT_EQ(q.y, 0);
}

// A hit spark removes itself when its last frame shows. Whoever keeps count must let it go: a
// bout of a thousand blows keeps getting sparks, and the pool's books stay as small as the sparks
// alive at once.
TEST_F(SpawnManagerTest, AThousandSelfRemovingSparksEachSpawnAndLeaveThePoolsBooks) {
    SpawnManager& m = manager();
    auto prefab = spark();
    m.Init(prefab);
    engine::TemplatePool* pool = m.myPool->find(*prefab);
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = m.SpawnOne(prefab, {float(i % 7), -1, 0}, engine::Quat::identity());
        ASSERT_TRUE(o) << "spawn " << i;
        ASSERT_TRUE(o->activeInHierarchy()) << "spawn " << i;
        tw.step();
        // The peak is taken after every step, because a count read only at the end would miss
        // books that swelled on the way. Had removed sparks stayed in the books, it would climb
        // towards 1000, far past the 30 allowed below.
        most = std::max(most, pool->count());
    }
    EXPECT_LE(most, 30) << "a spark lasts a quarter second: about 15 are alive at once";
    // The last sparks are still alive when the loop ends. One more second is several times their
    // quarter-second life.
    tw.run(1.0f);
    EXPECT_EQ(pool->spawnedCount(), 0) << "every spark removed itself";
    EXPECT_FALSE(tw.logged("reached its limit"));
}

TEST_F(SpawnManagerTest, ABurstPastThePoolsLimitStillYieldsEverySpark) {
    SpawnManager& m = manager();
    auto prefab = spark();
    m.Init(prefab);
    int limit = m.myPool->find(*prefab)->options().limitAmount;
    // No frame passes inside the loop, so no spark can finish and make room: all limit + 20 are
    // alive together, and the last 20 must still come back as objects.
    for (int i = 0; i < limit + 20; ++i)
        ASSERT_TRUE(m.SpawnOne(prefab, {0, 0, 0})) << "spawn " << i;
    EXPECT_TRUE(tw.logged("reached its limit")) << "one warning says the budget is too small";
    tw.run(1.0f);
    EXPECT_EQ(m.myPool->find(*prefab)->count(), 0);
}

TEST_F(SpawnManagerTest, ThinInputIsRefusedWithAWarning) {
    SpawnManager& m = manager();
    // Both refusals return null and leave a warning. For an unknown path the warning names the
    // path.
    EXPECT_EQ(m.SpawnOne("Prefabs/Hero/Effect/none", {0, 0, 0}), nullptr);
    EXPECT_TRUE(tw.logged("Prefabs/Hero/Effect/none"));
    EXPECT_EQ(m.SpawnOne(ObjectSpawner::TemplateRef{}, {0, 0, 0}), nullptr);
    EXPECT_TRUE(tw.logged("no template given"));
}

TEST_F(SpawnManagerTest, AManagerWithoutAPoolMakesItsOwn) {
    engine::GameObject& o = tw->createObject("SpawnManager");
    auto& m = o.addComponent<SpawnManager>();
    ASSERT_TRUE(m.myPool);
    EXPECT_TRUE(tw.logged("has no pool set"));
    // The spark was never registered with this manager, so spawning has to work without an earlier
    // Init.
    EXPECT_TRUE(m.SpawnOne(spark(), {0, 0, 0}));
}

} // namespace
