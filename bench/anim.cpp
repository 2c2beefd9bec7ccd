// Animators: a frame of 100 animated objects in steady state (sprite frames, a child's linear
// position keys, clip events, a bool flipping two states back and forth), the animation pass alone,
// and heap allocations per frame (target 0).

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/anim/AnimInstall.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Receives the clip events and flips the "run" parameter now and then, as a fighter's code does.
struct Fighter : Component {
    int steps = 0;
    int frame = 0;
    void update() override {
        if (++frame % 45 == 0)
            getComponent<Animator>()->setBool("run", (frame / 45) % 2 == 1);
    }
    void Step() { ++steps; }
    void Land(int) { ++steps; }
    static void reflect(TypeBuilder<Fighter>& t) {
        t.method("Step", &Fighter::Step);
        t.method("Land", &Fighter::Land);
    }
};

std::shared_ptr<const AnimationClip> clip(int frames, float fps, const char* prefix) {
    AnimationClipDef def;
    def.loop = true;
    def.length = static_cast<float>(frames) / fps;
    SpriteTrack sprites;
    for (int i = 0; i < frames; ++i) {
        SpriteDef s;
        s.name = std::string(prefix) + std::to_string(i);
        sprites.keys.push_back({static_cast<float>(i) / fps, std::make_shared<Sprite>(s)});
    }
    def.spriteTracks.push_back(std::move(sprites));
    def.positionTracks.push_back(
        {"shadow", KeyInterpolation::Linear, {{0, {0, 0}}, {def.length, {0.2f, 0}}}});
    def.events.push_back({0, "Step", {}});
    def.events.push_back({def.length / 2, "Land", Arg(1)});
    return std::make_shared<AnimationClip>(std::move(def));
}

std::shared_ptr<const AnimatorController> graph() {
    AnimatorControllerDef def;
    def.parameters.push_back({"run", ParameterType::Bool, {}});
    def.parameters.push_back({"hit", ParameterType::Trigger, {}});
    AnimatorState idle;
    idle.name = "idle";
    idle.tag = "calm";
    idle.clip = clip(8, 8, "idle_");
    idle.loop = true;
    AnimatorState run = idle;
    run.name = "run";
    run.tag = "run";
    run.clip = clip(8, 14, "run_");
    def.states = {idle, run};
    AnimatorTransition toRun;
    toRun.from = 0;
    toRun.to = 1;
    toRun.duration = 0.05f;
    toRun.conditions.push_back({0, ConditionMode::True});
    AnimatorTransition toIdle = toRun;
    toIdle.from = 1;
    toIdle.to = 0;
    toIdle.conditions[0].mode = ConditionMode::False;
    AnimatorTransition hurt;
    hurt.from = AnimatorTransition::kAnyState;
    hurt.to = 0;
    hurt.conditions.push_back({1, ConditionMode::Set});
    def.transitions = {toRun, toIdle, hurt};
    return std::make_shared<AnimatorController>(std::move(def));
}

std::unique_ptr<World> makeWorld(int objects) {
    WorldDef def;
    def.resourceRoot = BLADEBAND_ASSETS_DIR "/resources";
    auto w = std::make_unique<World>(def);
    w->log().setLevel(LogLevel::Error);
    installAnim(*w);
    w->types().add<Fighter>("Fighter");
    auto g = graph();
    for (int i = 0; i < objects; ++i) {
        GameObject& o = w->createObject("fighter" + std::to_string(i));
        w->createObject("shadow", &o);
        o.addComponent<SpriteRenderer>();
        auto& f = o.addComponent<Fighter>();
        f.frame = i; // not all in step
        o.addComponent<Animator>().setController(g);
    }
    // Past the first entries, bindings and the first transitions.
    for (int i = 0; i < 240; ++i)
        w->step();
    return w;
}

void BM_Frame100Animated(benchmark::State& state) {
    auto w = makeWorld(100);
    bench::measureAllocations(state, "allocs/frame", [&] { w->step(); });
}
BENCHMARK(BM_Frame100Animated)->Unit(benchmark::kMicrosecond);

// The animation pass alone, at the last frame's delta time.
void BM_AnimatePass100(benchmark::State& state) {
    auto w = makeWorld(100);
    AnimationSystem& anim = AnimationSystem::of(*w);
    bench::measureAllocations(state, "allocs/frame", [&] { anim.animate(); });
}
BENCHMARK(BM_AnimatePass100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
