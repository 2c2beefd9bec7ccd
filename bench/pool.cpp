// Object pool: 1,000 effects spawned from a pool in one frame, each ending itself (DestroyAfter with
// no delay: gone at the end of the frame after its start), as hit effects and projectiles do. Reports
// the time of the whole round (the spawns and the two frames that start and destroy them) and heap
// allocations per effect. For comparison, the same round with effects handed back by despawn, which
// the pool reuses instead of making new ones.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolInstall.h"
#include "engine/render/RenderInstall.h"
#include "engine/resources/Json.h"

using namespace engine;

namespace {

constexpr int kEffects = 1000;

// A hit effect: a sprite, a trigger collider, a child for its glow.
std::string effectJson(bool selfDestroying) {
    return std::string(R"({ "name": "hitEffect", "scale": [0.5, 0.5, 1],
      "components": [
        { "type": "SpriteRenderer", "sortingOrder": 3 },
        { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true })") +
           (selfDestroying ? R"(, { "type": "DestroyAfter", "delay": 0 })" : "") + R"( ],
      "children": [ { "name": "glow", "components": [ { "type": "SpriteRenderer" } ] } ] })";
}

struct Setup {
    std::unique_ptr<World> world;
    ObjectPool* pool = nullptr;
    std::shared_ptr<const Template> effect;
};

Setup makeWorld(bool selfDestroying) {
    Setup s;
    WorldDef def;
    def.resourceRoot = BLADEBAND_ASSETS_DIR "/resources";
    s.world = std::make_unique<World>(def);
    s.world->log().setLevel(LogLevel::Error);
    installRender(*s.world);
    installPhysics(*s.world);
    installPool(*s.world);
    s.effect = std::make_shared<Template>(parseJson(effectJson(selfDestroying), "hitEffect"), "hitEffect");
    s.pool = &s.world->createObject("Pool").addComponent<ObjectPool>();
    PoolOptions o; // the fight scene's options
    o.preloadAmount = 2;
    o.limitInstances = true;
    o.limitAmount = 2 * kEffects;
    o.cullDespawned = true;
    s.pool->add(s.effect, o);
    s.world->step();
    return s;
}

void report(benchmark::State& state, long long allocations, int64_t rounds) {
    state.counters["allocs/effect"] =
        static_cast<double>(allocations) / static_cast<double>(rounds * kEffects);
    state.counters["effects/s"] =
        benchmark::Counter(static_cast<double>(rounds * kEffects), benchmark::Counter::kIsRate);
}

void BM_SpawnSelfDestroying1000(benchmark::State& state) {
    Setup s = makeWorld(true);
    long long before = bench::allocations.load();
    int64_t rounds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEffects; ++i)
            s.pool->spawn(s.effect,
                          {static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0});
        s.world->step(); // start hooks: each asks to be destroyed
        s.world->step(); // and is gone
        ++rounds;
    }
    report(state, bench::allocations.load() - before, rounds);
    if (s.pool->count(*s.effect) != 0)
        state.SkipWithError("effects did not end");
}
BENCHMARK(BM_SpawnSelfDestroying1000)->Unit(benchmark::kMillisecond);

void BM_SpawnAndDespawn1000(benchmark::State& state) {
    Setup s = makeWorld(false);
    std::vector<GameObject*> live;
    live.reserve(kEffects);
    long long before = bench::allocations.load();
    int64_t rounds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEffects; ++i)
            live.push_back(s.pool->spawn(
                s.effect, {static_cast<float>(i % 40) * 0.1f, static_cast<float>(i / 40) * 0.1f, 0}));
        s.world->step();
        for (GameObject* e : live)
            s.pool->despawn(*e);
        live.clear();
        s.world->step();
        ++rounds;
    }
    report(state, bench::allocations.load() - before, rounds);
}
BENCHMARK(BM_SpawnAndDespawn1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
