// Drawing cost of a frame: the showcase scene plus 500 moving sprites and 50 texts that change every
// frame, drawn (1) into the recording renderer (the engine's own work: collecting, sorting, geometry),
// (2) through the SDL renderer into SDL's software renderer at 1280x720, and (3) the floor: a bare
// SDL program that draws the very same quads with SDL_RenderGeometry from ready-made vertex arrays.
// Compare (2) with (3); allocations are counted per frame.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "SdlCallFloor.h"
#include "app/App.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/setup/GameTypes.h"

using namespace engine;

namespace {

const std::string kAssets = BLADEBAND_ASSETS_DIR;
constexpr int kExtraSprites = 500;
constexpr int kTexts = 50;

// Moves and turns a little every frame, so world matrices are recomputed as in a real fight.
struct Drifter : Component {
    float phase = 0;
    void update() override {
        phase += world().time().deltaTime();
        Vec3 p = transform().localPosition();
        p.x += 0.2f * std::sin(phase * 3) * world().time().deltaTime();
        transform().setLocalPosition(p);
        transform().setLocalEulerAngles({0, 0, phase * 20});
    }
    static void reflect(TypeBuilder<Drifter>&) {}
};

// Fifty numbers that change every frame, drawn as the UI will draw texts: one texture each.
class Texts {
public:
    void draw(Renderer& r) {
        ++frame_;
        for (int i = 0; i < kTexts; ++i) {
            int value = (frame_ + i * 13) % 120;
            text_.assign(std::to_string(value));
            auto tex = r.textTexture(text_, style_);
            if (!tex)
                continue;
            float x = 20.0f + static_cast<float>(i % 10) * 120.0f,
                  y = 600.0f + static_cast<float>(i / 10) * 22.0f;
            float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
            Color c{1, 0.9f, 0.3f, 1};
            Vertex v[4] = {{{x, y}, c, {0, 0}},
                           {{x + w, y}, c, {1, 0}},
                           {{x + w, y + h}, c, {1, 1}},
                           {{x, y + h}, c, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            r.drawGeometry(tex.get(), v, idx);
        }
    }

private:
    int frame_ = 0;
    std::string text_;
    TextStyle style_{"DejaVuSans-Bold.ttf", 18, 1};
};

struct Scene {
    std::unique_ptr<World> world;
    Texts texts;

    // allModules false: only the render module, so the showcase's UI and tweens are skipped (logged).
    explicit Scene(bool allModules = true) {
        WorldDef def;
        def.resourceRoot = kAssets + "/resources";
        world = std::make_unique<World>(def);
        world->log().setLevel(LogLevel::Error);
        // Every module, as the game registers them: the showcase's UI and tweens run and draw too.
        if (allModules)
            game::registerAllTypes(*world);
        else
            installRender(*world);
        world->types().add<Drifter>("Drifter");
        if (!world->scenes().loadNow("showcase"))
            throw std::runtime_error("the showcase scene did not load");
        const char* pictures[] = {"Showcase/arrow", "Showcase/square", "Showcase/disc",
                                  "Showcase/frames#frame_1", "Showcase/sliced_panel"};
        for (int i = 0; i < kExtraSprites; ++i) {
            GameObject& o = world->createObject("extra" + std::to_string(i));
            o.transform().setLocalPosition(
                {-4.0f + static_cast<float>(i % 25) * 0.33f, -2.2f + static_cast<float>(i / 25) * 0.22f, 0});
            o.transform().setLocalScale({0.5f, 0.5f, 1});
            auto& sr = o.addComponent<SpriteRenderer>();
            sr.sprite = world->resources().load<Sprite>(pictures[i % 5]);
            sr.sortingOrder = i % 7;
            sr.color = {1, 1, 1, 0.8f};
            o.addComponent<Drifter>().phase = static_cast<float>(i);
        }
        RenderSystem::of(*world).addScreenPass([this](Renderer& r) { texts.draw(r); });
    }
};

void report(benchmark::State& state, long long allocationsBefore) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}

void BM_Frame_Recording(benchmark::State& state) {
    Scene s;
    auto out = std::make_shared<RecordingRenderer>(Vec2{1280, 720});
    RenderSystem::of(*s.world).setRenderer(out);
    for (int i = 0; i < 200; ++i) // warm the text cache and the buffers
        s.world->step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        s.world->step();
    report(state, before);
    state.counters["triangles"] = static_cast<double>(out->triangleCount());
    state.counters["drawcalls"] = static_cast<double>(out->calls().size());
}
BENCHMARK(BM_Frame_Recording)->Unit(benchmark::kMicrosecond);

// The render module alone: its share of a frame and its allocations (none once warm).
void BM_Frame_Recording_RenderOnly(benchmark::State& state) {
    Scene s(false);
    auto out = std::make_shared<RecordingRenderer>(Vec2{1280, 720});
    RenderSystem::of(*s.world).setRenderer(out);
    for (int i = 0; i < 200; ++i)
        s.world->step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        s.world->step();
    report(state, before);
    state.counters["drawcalls"] = static_cast<double>(out->calls().size());
}
BENCHMARK(BM_Frame_Recording_RenderOnly)->Unit(benchmark::kMicrosecond);

void BM_Frame_SdlSoftware(benchmark::State& state) {
    Scene s;
    bench::SoftwareTarget target;
    auto out = std::make_shared<SdlRenderer>(
        target.renderer, std::vector<std::filesystem::path>{kAssets + "/fonts"}, s.world->log());
    out->setPresents(false);
    RenderSystem::of(*s.world).setRenderer(out);
    for (int i = 0; i < 200; ++i)
        s.world->step();
    long long before = bench::allocations.load();
    for (auto _ : state)
        s.world->step();
    report(state, before);
    s.world->shutdown();
}
BENCHMARK(BM_Frame_SdlSoftware)->Unit(benchmark::kMicrosecond);

// The floor: the SDL calls the renderer made for one frame, on its own textures, made again and again
// by bare SDL; its picture is that frame's, pixel for pixel (differing_px).
void BM_Floor_SdlSoftware(benchmark::State& state) {
    Scene s;
    bench::SoftwareTarget target;
    auto out = std::make_shared<SdlRenderer>(
        target.renderer, std::vector<std::filesystem::path>{kAssets + "/fonts"}, s.world->log());
    out->setPresents(false);
    RenderSystem::of(*s.world).setRenderer(out);
    for (int i = 0; i < 200; ++i)
        s.world->step();
    std::vector<SdlDrawCall> calls;
    out->setCallLog(&calls);
    s.world->step();
    out->setCallLog(nullptr);
    SDL_Surface* shot = SDL_DuplicateSurface(target.surface);
    const SDL_Color background{26, 31, 41, 255};
    bench::SdlCallFloor floor(std::move(calls), target.renderer);
    floor.draw(background);
    state.counters["differing_px"] = static_cast<double>(bench::differingPixels(shot, target.surface));
    SDL_FreeSurface(shot);
    long long before = bench::allocations.load();
    for (auto _ : state)
        floor.draw(background);
    report(state, before);
    state.counters["calls"] = static_cast<double>(floor.calls());
    s.world->shutdown();
}
BENCHMARK(BM_Floor_SdlSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
