// The fight's cost, with the built-in player at the controls (hero, boss, effects, HUD all live):
//   - a steady fight frame headless: time and heap allocations of the game's frame (the player's
//     own reading of the screen is outside the count);
//   - a 240 s stretch of fighting simulated headless: how many times faster than real time;
//   - the fight frame through the SDL renderer into SDL's software renderer at 1280x720, against the
//     floor: bare SDL making the very calls the renderer made for that frame (SdlCallFloor.h), its
//     picture compared with the engine's pixel for pixel.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "SdlCallFloor.h"
#include "app/App.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/setup/GameTypes.h"

using namespace engine;

namespace {

const std::string kAssets = BLADEBAND_ASSETS_DIR;
constexpr float kFrame = 1.0f / 60;
// Level 4's boss holds out 67 s against the player with seed 7 (level 3's now falls at 30 s, inside
// the headless stretch): long enough for every stretch measured here, 20 s in and 30 s on, to stay
// inside one bout.
constexpr int kLevel = 4;

struct Fight {
    std::unique_ptr<World> world;
    game::AutoPlayer player{7};
    std::filesystem::path data;

    // drawn: frames go to the recording renderer (as in tests); otherwise nothing is drawn, as in a
    // `--headless` run that asks for no picture.
    explicit Fight(bool drawn = true) {
        WorldDef def;
        def.resourceRoot = kAssets + "/resources";
        def.seed = 7;
        world = std::make_unique<World>(def);
        world->log().setLevel(LogLevel::Error);
        data = std::filesystem::temp_directory_path() / ("bladeband-bench-fight-" + std::to_string(getpid()));
        world->platform().setDataDir(data);
        game::registerAllTypes(*world);
        RenderSystem::of(*world).setDrawing(drawn);
        if (!world->scenes().loadBuildList() || !game::startLevel(*world, kLevel))
            throw std::runtime_error("the fight did not load");
    }
    ~Fight() {
        world->shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void step() {
        world->beginFrame();
        player.drive(*world);
        world->frame(kFrame);
    }
    // Past the opening and into the thick of it.
    void warm() {
        for (int i = 0; i < 20 * 60; ++i)
            step();
    }
};

void fightFrame(benchmark::State& state, bool drawn) {
    Fight f(drawn);
    f.warm();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.world->beginFrame();
        f.player.drive(*f.world);
        long long before = bench::allocations.load();
        state.ResumeTiming();
        f.world->frame(kFrame);
        allocations += bench::allocations.load() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
void BM_FightFrame_Headless(benchmark::State& state) {
    fightFrame(state, true);
}
BENCHMARK(BM_FightFrame_Headless)->Unit(benchmark::kMicrosecond)->Iterations(1800);
// As `bladeband --headless` plays with no picture asked for: the frame is not drawn.
void BM_FightFrame_HeadlessUndrawn(benchmark::State& state) {
    fightFrame(state, false);
}
BENCHMARK(BM_FightFrame_HeadlessUndrawn)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void fight240s(benchmark::State& state, bool drawn) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Fight f(drawn);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 240 * 60; ++i)
            f.step();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        simulated += 240;
        wall += s;
    }
    state.counters["x_realtime"] = simulated / wall;
}
void BM_Fight240s_Headless(benchmark::State& state) {
    fight240s(state, true);
}
BENCHMARK(BM_Fight240s_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Fight240s_HeadlessUndrawn(benchmark::State& state) {
    fight240s(state, false);
}
BENCHMARK(BM_Fight240s_HeadlessUndrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same frame over and over: the fight paused where it stands (time scale 0 stops the fighters;
// the frame is still built and drawn whole), so the engine and the floor draw the same quads.
void BM_FightFrame_SdlSoftware(benchmark::State& state) {
    Fight f;
    f.warm();
    bench::SoftwareTarget target;
    auto out = std::make_shared<SdlRenderer>(
        target.renderer, std::vector<std::filesystem::path>{kAssets + "/fonts"}, f.world->log());
    out->setPresents(false);
    RenderSystem::of(*f.world).setRenderer(out);
    f.world->time().setTimeScale(0);
    for (int i = 0; i < 30; ++i) // every sheet decoded, every text made
        f.world->step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        f.world->step();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightFrame_SdlSoftware)->Unit(benchmark::kMicrosecond);

// The floor: the engine draws the fight frame once more with its calls to SDL written down, and bare
// SDL makes those very calls on the renderer's own textures, frame after frame. Its picture must be the
// engine's, pixel for pixel (differing_px).
void BM_FightFloor_SdlSoftware(benchmark::State& state) {
    Fight f;
    f.warm();
    bench::SoftwareTarget target;
    auto out = std::make_shared<SdlRenderer>(
        target.renderer, std::vector<std::filesystem::path>{kAssets + "/fonts"}, f.world->log());
    out->setPresents(false);
    RenderSystem::of(*f.world).setRenderer(out);
    f.world->time().setTimeScale(0);
    for (int i = 0; i < 30; ++i) // every sheet decoded, every text made, as the engine's run has them
        f.world->step();
    std::vector<SdlDrawCall> calls;
    out->setCallLog(&calls);
    f.world->step();
    out->setCallLog(nullptr);
    SDL_Surface* shot = SDL_DuplicateSurface(target.surface);

    SDL_Color background{0, 0, 0, 255};
    if (Camera* camera = Camera::main(*f.world)) {
        auto c = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        background = {c(camera->backgroundColor.r), c(camera->backgroundColor.g),
                      c(camera->backgroundColor.b), c(camera->backgroundColor.a)};
    }
    bench::SdlCallFloor floor(std::move(calls), target.renderer);
    floor.draw(background);
    state.counters["differing_px"] = static_cast<double>(bench::differingPixels(shot, target.surface));
    SDL_FreeSurface(shot);
    long long before = bench::allocations.load();
    for (auto _ : state)
        floor.draw(background);
    // SDL's own: its software renderer allocates for the copies it scales.
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(floor.calls());
    state.counters["copies"] = static_cast<double>(floor.copies());
}
BENCHMARK(BM_FightFloor_SdlSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
