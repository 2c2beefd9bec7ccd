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
            app::registerAllTypes(*world);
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

// A software renderer on a 1280x720 surface.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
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
    SoftwareTarget target;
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

// The floor: the quads of one frame, made once, drawn by SDL alone.
void BM_Floor_SdlSoftware(benchmark::State& state) {
    Scene s;
    auto rec = std::make_shared<RecordingRenderer>(Vec2{1280, 720});
    RenderSystem::of(*s.world).setRenderer(rec);
    s.world->step();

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
                TTF_SetFontOutline(font, 0);
                SDL_Surface* surf =
                    TTF_RenderUTF8_Blended(font, file.substr(5).c_str(), SDL_Color{255, 255, 255, 255});
                tex = SDL_CreateTextureFromSurface(target.renderer, surf);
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
        SDL_SetRenderDrawColor(target.renderer, 26, 31, 41, 255);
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
        SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_Floor_SdlSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
