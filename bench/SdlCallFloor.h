#pragma once
// The fair floor for a frame drawn by SdlRenderer: the very SDL calls the renderer made for one
// frame (copies where it copied, triangles where it drew triangles, on its own textures: the same
// pictures in the same format and filtering, the same rasterised texts), replayed by bare SDL with no
// engine work between them. The replay's picture is compared with the engine's pixel for pixel.

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlDrawCall.h"

namespace bench {

// A software renderer on a 1280x720 surface.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

class SdlCallFloor {
public:
    SdlCallFloor(std::vector<engine::SdlDrawCall> calls, SDL_Renderer* renderer)
        : renderer_(renderer), calls_(std::move(calls)) {}

    // Clears to `background` and makes every call.
    void draw(SDL_Color background) {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
        for (const auto& c : calls_) {
            auto mode = static_cast<SDL_BlendMode>(c.blend);
            if (c.copy) {
                SDL_SetTextureBlendMode(c.texture, mode);
                SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
                SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
                SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
                SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                SDL_RenderCopyExF(renderer_, c.texture, &src, &dst, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                continue;
            }
            if (c.texture)
                SDL_SetTextureBlendMode(c.texture, mode);
            else
                SDL_SetRenderDrawBlendMode(renderer_, mode);
            SDL_RenderGeometryRaw(renderer_, c.texture, c.xy.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(c.colors.data()), 4, c.uv.data(),
                                  2 * sizeof(float), static_cast<int>(c.xy.size() / 2), c.indices.data(),
                                  static_cast<int>(c.indices.size()), sizeof(int));
        }
        SDL_RenderFlush(renderer_);
    }
    size_t calls() const { return calls_.size(); }
    size_t copies() const {
        size_t n = 0;
        for (auto& c : calls_)
            n += c.copy ? 1 : 0;
        return n;
    }

private:
    SDL_Renderer* renderer_;
    std::vector<engine::SdlDrawCall> calls_;
};

// Pixels that differ between two surfaces of the same size and format (all of them when they do not
// match).
inline long long differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return a && b ? static_cast<long long>(a->w) * a->h : -1;
    long long n = 0;
    const int bytes = a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x)
            n += std::memcmp(ra + x * bytes, rb + x * bytes, static_cast<size_t>(bytes)) != 0 ? 1 : 0;
    }
    return n;
}

} // namespace bench
