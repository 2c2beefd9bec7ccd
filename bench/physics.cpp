// Physics: one fixed step of 50 bodies carrying 100 trigger colliders among 50 static triggers (150
// colliders in all), in steady state, with contacts beginning and ending all the time. Two ways of
// moving: by velocity (reversed now and then in the physics tick, as fighters' code does) and by code
// moving the transforms every frame (every collider outline is re-checked). Reports the time of a
// frame holding exactly one fixed step, trigger enters and heap allocations per step (target 0).

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

long long enters = 0;

// Counts trigger enters; turns its body round every 40 physics ticks, or walks it by code.
struct Walker : Component {
    bool byCode = false;
    int ticks = 0;
    Vec2 speed{};
    void fixedUpdate() override {
        if (!byCode && ++ticks % 40 == 0)
            getComponent<Rigidbody2D>()->setVelocity(getComponent<Rigidbody2D>()->velocity() * -1.0f);
    }
    void update() override {
        if (!byCode)
            return;
        if (++ticks % 40 == 0)
            speed = speed * -1.0f;
        transform().translate(Vec3(speed * kStep));
    }
};

// On every collider's object: the hooks go to the objects of the two colliders.
struct EnterCounter : Component {
    void onTriggerEnter(Collider&) override { ++enters; }
};

std::unique_ptr<World> makeWorld(bool byCode) {
    WorldDef def;
    def.resourceRoot = BLADEBAND_ASSETS_DIR "/resources";
    auto w = std::make_unique<World>(def);
    w->log().setLevel(LogLevel::Error);
    installPhysics(*w);
    Random& r = w->random();
    for (int i = 0; i < 50; ++i) {
        float x = static_cast<float>(i % 10) * 1.5f, y = static_cast<float>(i / 10) * 1.2f;
        GameObject& f = w->createObject("fighter" + std::to_string(i));
        f.transform().setPosition({x, y, 0});
        if (i % 2)
            f.transform().setLocalScale({-1, 1, 1});
        auto& rb = f.addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        Vec2 v{r.range(-1.5f, 1.5f), r.range(-0.5f, 0.5f)};
        auto& walker = f.addComponent<Walker>();
        walker.byCode = byCode;
        walker.ticks = i;
        walker.speed = v;
        if (!byCode)
            rb.setVelocity(v);
        GameObject& body = w->createObject("body", &f);
        body.transform().setLocalPosition({0.1f, 0.4f, 0});
        auto& b = body.addComponent<BoxCollider2D>();
        b.setSize({0.5f, 0.8f});
        b.setIsTrigger(true);
        body.addComponent<EnterCounter>();
        GameObject& leg = w->createObject("leg", &f);
        auto& l = leg.addComponent<CircleCollider2D>();
        l.setRadius(0.15f);
        l.setIsTrigger(true);
        leg.addComponent<EnterCounter>();

        GameObject& prop = w->createObject("prop" + std::to_string(i));
        prop.transform().setPosition({x + 0.75f, y + 0.6f, 0});
        auto& p = prop.addComponent<BoxCollider2D>();
        p.setSize({0.4f, 0.4f});
        p.setIsTrigger(true);
        prop.addComponent<EnterCounter>();
    }
    // Past the joining and the first contacts, until Box2D's pools are warm.
    for (int i = 0; i < 2000; ++i)
        w->step(kStep);
    return w;
}

void run(benchmark::State& state, bool byCode) {
    auto w = makeWorld(byCode);
    long long before = bench::allocations.load();
    long long entersBefore = enters;
    int64_t steps = 0;
    for (auto _ : state) {
        w->step(kStep);
        ++steps;
    }
    double n = static_cast<double>(steps);
    state.counters["allocs/step"] = static_cast<double>(bench::allocations.load() - before) / n;
    state.counters["enters/step"] = static_cast<double>(enters - entersBefore) / n;
    state.counters["bodies"] = PhysicsSystem::of(*w).simulatedBodyCount();
}

void BM_PhysicsStepByVelocity(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_PhysicsStepByVelocity)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepMovedByCode(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_PhysicsStepMovedByCode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
