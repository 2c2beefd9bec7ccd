// The fight's cost, with the built-in player at the controls (hero, boss, effects, HUD all live):
//   - a steady fight frame headless: time and heap allocations of the game's frame (the player's
//     own reading of the screen is outside the count);
//   - a 240 s stretch of fighting simulated headless: how many times faster than real time;
//   - the fight frame through the SDL renderer into SDL's software renderer at 1280x720, against the
//     floor: a bare SDL program drawing the very same quads from ready-made vertex arrays.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/App.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/setup/GameTypes.h"

using namespace engine;

namespace {

const std::string kAssets = BLADEBAND_ASSETS_DIR;
constexpr float kFrame = 1.0f / 60;
// Level 3's boss holds out about seventy seconds against the player: long enough for every stretch
// measured here to stay inside one bout.
constexpr int kLevel = 3;

struct Fight {
    std::unique_ptr<World> world;
    game::AutoPlayer player{7};
    std::filesystem::path data;

    Fight() {
        WorldDef def;
        def.resourceRoot = kAssets + "/resources";
        def.seed = 7;
        world = std::make_unique<World>(def);
        world->log().setLevel(LogLevel::Error);
        data = std::filesystem::temp_directory_path() / ("bladeband-bench-fight-" + std::to_string(getpid()));
        world->platform().setDataDir(data);
        app::registerAllTypes(*world);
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

void BM_FightFrame_Headless(benchmark::State& state) {
    Fight f;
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
BENCHMARK(BM_FightFrame_Headless)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_Fight240s_Headless(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Fight f;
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
BENCHMARK(BM_Fight240s_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The same frame over and over: the fight paused where it stands (time scale 0 stops the fighters;
// the frame is still built and drawn whole), so the engine and the floor draw the same quads.
void BM_FightFrame_SdlSoftware(benchmark::State& state) {
    Fight f;
    f.warm();
    SoftwareTarget target;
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

void BM_FightFloor_SdlSoftware(benchmark::State& state) {
    Fight f;
    f.warm();
    auto rec = std::make_shared<RecordingRenderer>(Vec2{1280, 720});
    RenderSystem::of(*f.world).setRenderer(rec);
    f.world->time().setTimeScale(0);
    f.world->step();

    SoftwareTarget target;
    TTF_Init();
    TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/DejaVuSans-Bold.ttf").c_str(), 18);
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    std::vector<SDL_Texture*> owned;
    std::map<std::string, SDL_Texture*> files;
    for (auto& c : rec->calls()) {
        SDL_Texture* tex = nullptr;
        if (c.texture) {
            const std::string& file = c.texture->file();
            if (file.rfind("text:", 0) == 0) {
                SDL_Surface* surf =
                    TTF_RenderUTF8_Blended(font, file.substr(5).c_str(), SDL_Color{255, 255, 255, 255});
                tex = surf ? SDL_CreateTextureFromSurface(target.renderer, surf) : nullptr;
                SDL_FreeSurface(surf);
                owned.push_back(tex);
            } else if (auto it = files.find(file); it != files.end()) {
                tex = it->second;
            } else {
                tex = files[file] = IMG_LoadTexture(target.renderer, file.c_str());
                owned.push_back(tex);
            }
        }
        Call call{tex, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {}, {}};
        for (auto& v : rec->vertices(c))
            call.vertices.push_back(
                {{v.position.x, v.position.y},
                 {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
                  static_cast<Uint8>(v.color.b * 255), static_cast<Uint8>(v.color.a * 255)},
                 {v.uv.x, v.uv.y}});
        auto idx = rec->indices(c);
        call.indices.assign(idx.begin(), idx.end());
        // The same triangles the SDL renderer hands to SDL's software renderer: textured quads split
        // along their other diagonal (a, b, d, b, c, d).
        if (tex && call.indices.size() % 6 == 0)
            for (size_t q = 0; q + 5 < call.indices.size(); q += 6) {
                int* t = &call.indices[q];
                if (t[3] == t[0] && t[4] == t[2]) {
                    int a = t[0], b = t[1], cc = t[2], d = t[5];
                    t[0] = a, t[1] = b, t[2] = d, t[3] = b, t[4] = cc, t[5] = d;
                }
            }
        calls.push_back(std::move(call));
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (auto& c : calls) {
            if (c.texture)
                SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderGeometry(target.renderer, c.texture, c.vertices.data(),
                               static_cast<int>(c.vertices.size()), c.indices.data(),
                               static_cast<int>(c.indices.size()));
        }
        SDL_RenderFlush(target.renderer);
    }
    state.counters["drawcalls"] = static_cast<double>(calls.size());
    for (auto* t : owned)
        if (t)
            SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_FightFloor_SdlSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
