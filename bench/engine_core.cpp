// Engine overhead: a frame of a scene of 200 objects with three components each, creating and
// destroying 1,000 objects from a template, and heap allocations per steady-state idle frame.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Json.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {

// Wraps from just past 5 back to -5, so the position stays bounded however many frames run. The
// transform is written on every update, even when speed is 0.
struct Mover : Component {
    float speed = 1;
    void update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * world().time().deltaTime();
        if (p.x > 5)
            p.x = -5;
        transform().setLocalPosition(p);
    }
    static void reflect(TypeBuilder<Mover>& t) { t.field("speed", &Mover::speed); }
};

// Both hooks raise the same counter, so a frame holding one fixed step adds 2.
struct Ticker : Component {
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
    void update() override { ++ticks; }
    static void reflect(TypeBuilder<Ticker>& t) { t.field("ticks", &Ticker::ticks); }
};

struct Idle : Component {
    float value = 0;
    void lateUpdate() override { value += 0.5f; }
    static void reflect(TypeBuilder<Idle>& t) { t.field("value", &Idle::value); }
};

std::unique_ptr<World> makeWorld() {
    WorldDef def;
    def.resourceRoot = BLADEBAND_ASSETS_DIR "/resources";
    auto w = std::make_unique<World>(def);
    w->log().setLevel(LogLevel::Error);
    // These names are what the template's JSON gives as "type", so they must be registered before
    // a template using them is instantiated.
    w->types().add<Mover>("Mover");
    w->types().add<Ticker>("Ticker");
    w->types().add<Idle>("Idle");
    return w;
}

void populate(World& w, int objects) {
    for (int i = 0; i < objects; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        GameObject& o = w.createObject(name);
        // Speeds cycle through seven values from 0 to 0.6: object 10 has 10 % 7 = 3 and gets 0.3,
        // while every seventh object stands still.
        o.addComponent<Mover>().speed = 0.1f * static_cast<float>(i % 7);
        o.addComponent<Ticker>();
        o.addComponent<Idle>();
    }
}

void BM_Frame200Objects(benchmark::State& state) {
    auto w = makeWorld();
    populate(*w, 200);
    // Warm-up frames run before measuring, so first-frame work and early buffer growth stay out of
    // the steady-state figures.
    for (int i = 0; i < 120; ++i)
        w->step();
    bench::measureAllocations(state, "allocs/frame", [&] { w->step(); });
}
BENCHMARK(BM_Frame200Objects)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameAllocations(benchmark::State& state) {
    auto w = makeWorld();
    // Each object carries a single component that overrides only lateUpdate, so little but the
    // engine's own frame work is left to measure.
    for (int i = 0; i < 50; ++i) {
        std::string name = "idle";
        name += std::to_string(i);
        GameObject& o = w->createObject(name);
        o.addComponent<Idle>();
    }
    for (int i = 0; i < 120; ++i)
        w->step();
    bench::measureAllocations(state, "allocs/frame", [&] { w->step(); });
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy1000FromTemplate(benchmark::State& state) {
    auto w = makeWorld();
    // Parsed once, outside the timed loop. Each instance is two objects with four components in
    // total, so a round makes 2,000 objects.
    Template t(parseJson(R"({"name": "spark", "components": [
        {"type": "Mover", "speed": 2}, {"type": "Ticker"}, {"type": "Idle"}],
        "children": [{"name": "glow", "components": [{"type": "Idle"}]}]})",
                         "bench"),
               "bench");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            w->destroy(t.instantiate(*w, {static_cast<float>(i % 10), 0, 0}, Quat::identity()));
        // Inside the timed loop, so work that destroy leaves to the frame is counted, and nothing
        // piles up between rounds.
        w->step();
    }
    // Counts template instances, not objects: the "glow" children are not added to the rate.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy1000FromTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
