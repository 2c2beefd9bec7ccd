// What a bout's pictures cost: for the fight of each level, the texture memory of every picture the
// scene loads (hero, boss, effects, UI, backdrops: width x height x 4 bytes, as the GPU holds them),
// and the time of the load and of the fight's first frame through the SDL renderer on SDL's
// software renderer at 1280x720, with the pictures decoded during the load (as the game does) and,
// the anchor, decoded on first draw (a renderer that ignores the load's request to decode ahead).
//
//   build/release/bench/bench_bout_textures            the table on stdout, then the timings

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/setup/GameTypes.h"

using namespace engine;

namespace {

// BOUT_TEXTURES_ASSETS measures another copy of the assets (the art before a rebake, say).
const std::string kAssets =
    std::getenv("BOUT_TEXTURES_ASSETS") ? std::getenv("BOUT_TEXTURES_ASSETS") : BLADEBAND_ASSETS_DIR;
constexpr int kLevels = 6;
// Frames stepped after the load: the opening has begun and the pools have made their first effects.
constexpr int kSettleFrames = 30;

std::unique_ptr<World> boutWorld() {
    WorldDef def;
    def.resourceRoot = kAssets + "/resources";
    def.seed = 7;
    auto world = std::make_unique<World>(def);
    world->log().setLevel(LogLevel::Error);
    auto dir = std::filesystem::temp_directory_path() / "bladeband-bench-textures";
    std::filesystem::create_directories(dir);
    world->platform().setDataDir(dir);
    game::registerAllTypes(*world);
    world->scenes().loadBuildList();
    return world;
}

struct Memory {
    double loadedMib = 0; // every picture in the cache
    double mib = 0;       // the bout's: backdrops counted only when drawn
    int pictures = 0;
    std::vector<std::pair<double, std::string>> largest;
};

// The fight loads every level's backdrop and shows one; a renderer decodes only what it draws (and
// the large sheets ahead), so the others take no texture memory.
Memory textureMemory(World& world, const std::set<const Texture*>& drawn) {
    Memory m;
    for (auto& t : world.resources().cached<Texture>()) {
        double mib = static_cast<double>(t->width()) * t->height() * 4 / (1024.0 * 1024.0);
        m.loadedMib += mib;
        if (t->file().find("Sprites/Background/") != std::string::npos && !drawn.count(t.get()))
            continue;
        m.mib += mib;
        ++m.pictures;
        m.largest.emplace_back(mib, std::filesystem::path(t->file()).filename().string());
    }
    std::sort(m.largest.rbegin(), m.largest.rend());
    if (std::getenv("BOUT_TEXTURES_ALL"))
        for (auto& [mib, name] : m.largest)
            std::printf("    %8.2f %s\n", mib, name.c_str());
    if (m.largest.size() > 3)
        m.largest.resize(3);
    return m;
}

void printTable() {
    std::printf("bout texture memory (every picture the fight scene loads, RGBA)\n");
    std::printf("%-6s %9s %9s %9s  %s\n", "level", "bout MiB", "loaded", "pictures", "largest");
    for (int level = 0; level < kLevels; ++level) {
        auto world = boutWorld();
        game::startLevel(*world, level);
        std::set<const Texture*> drawn;
        for (int i = 0; i < kSettleFrames; ++i) {
            world->step();
            if (auto* rec = dynamic_cast<RecordingRenderer*>(&RenderSystem::of(*world).renderer()))
                for (auto& call : rec->calls())
                    drawn.insert(call.texture);
        }
        Memory m = textureMemory(*world, drawn);
        std::string largest;
        for (auto& [mib, name] : m.largest)
            largest += name + " " + std::to_string(static_cast<int>(mib + 0.5)) + " MiB, ";
        std::printf("%-6d %9.1f %9.1f %9d  %s\n", level, m.mib, m.loadedMib, m.pictures, largest.c_str());
    }
    std::fflush(stdout);
}

// The SDL renderer with the load's request to decode ahead ignored: pictures decode on first draw.
class DecodeOnDraw : public Renderer {
public:
    explicit DecodeOnDraw(std::shared_ptr<SdlRenderer> inner) : inner_(std::move(inner)) {}
    Vec2 outputSize() const override { return inner_->outputSize(); }
    void beginFrame(Color c) override { inner_->beginFrame(c); }
    void drawGeometry(const Texture* t, std::span<const Vertex> v, std::span<const int> i,
                      BlendMode b) override {
        inner_->drawGeometry(t, v, i, b);
    }
    std::shared_ptr<const Texture> textTexture(const std::string& text, const TextStyle& style) override {
        return inner_->textTexture(text, style);
    }
    void endFrame() override { inner_->endFrame(); }

private:
    std::shared_ptr<SdlRenderer> inner_;
};

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One load of the level's fight and its first frame; the times go to the counters.
void loadAndFirstFrame(benchmark::State& state, bool ahead) {
    const int level = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    double loadMs = 0, firstMs = 0, secondMs = 0;
    int runs = 0;
    for (auto _ : state) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            auto world = boutWorld();
            world->setScreenSize({1280, 720});
            auto out = std::make_shared<SdlRenderer>(
                sdl, std::vector<std::filesystem::path>{kAssets + "/fonts"}, world->log());
            out->setPresents(false);
            if (ahead)
                RenderSystem::of(*world).setRenderer(out);
            else
                RenderSystem::of(*world).setRenderer(std::make_shared<DecodeOnDraw>(out));
            auto t0 = std::chrono::steady_clock::now();
            game::startLevel(*world, level);
            auto t1 = std::chrono::steady_clock::now();
            world->step();
            auto t2 = std::chrono::steady_clock::now();
            world->step();
            auto t3 = std::chrono::steady_clock::now();
            loadMs += ms(t1 - t0);
            firstMs += ms(t2 - t1);
            secondMs += ms(t3 - t2);
            ++runs;
            RenderSystem::of(*world).setRenderer(nullptr);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    state.counters["load_ms"] = loadMs / runs;
    state.counters["first_frame_ms"] = firstMs / runs;
    // The next frame: what drawing a frame costs on the software renderer, without any decoding.
    state.counters["second_frame_ms"] = secondMs / runs;
}

void BM_FightStart_DecodedInLoad(benchmark::State& state) {
    loadAndFirstFrame(state, true);
}
void BM_FightStart_DecodedOnFirstDraw(benchmark::State& state) {
    loadAndFirstFrame(state, false);
}

BENCHMARK(BM_FightStart_DecodedOnFirstDraw)
    ->DenseRange(0, kLevels - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightStart_DecodedInLoad)
    ->DenseRange(0, kLevels - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    printTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
