#pragma once
// The floor the SDL back end is measured against: one recorded frame's quads, made into SDL textures
// and vertices once, then drawn by SDL alone into a 1280x720 software renderer. Shared by the
// benchmarks that compare a frame through our renderer with the same frame through bare SDL.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"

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

class BareSdlFloor {
public:
    // Texts are drawn with `fontFile` at 18 points; pictures are loaded by their file names.
    BareSdlFloor(const engine::RecordingRenderer& frame, SDL_Renderer* renderer, const std::string& fontFile)
        : renderer_(renderer) {
        TTF_Init();
        font_ = TTF_OpenFont(fontFile.c_str(), 18);
        std::map<std::string, SDL_Texture*> files;
        for (auto& c : frame.calls()) {
            SDL_Texture* tex = nullptr;
            if (c.texture) {
                const std::string& file = c.texture->file();
                if (file.rfind("text:", 0) == 0) {
                    SDL_Surface* surf =
                        TTF_RenderUTF8_Blended(font_, file.substr(5).c_str(), SDL_Color{255, 255, 255, 255});
                    tex = surf ? SDL_CreateTextureFromSurface(renderer_, surf) : nullptr;
                    SDL_FreeSurface(surf);
                    owned_.push_back(tex);
                } else if (auto it = files.find(file); it != files.end()) {
                    tex = it->second;
                } else {
                    tex = files[file] = IMG_LoadTexture(renderer_, file.c_str());
                    owned_.push_back(tex);
                }
            }
            Call call{tex,
                      c.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                      {},
                      {}};
            for (auto& v : frame.vertices(c))
                call.vertices.push_back(
                    {{v.position.x, v.position.y},
                     {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
                      static_cast<Uint8>(v.color.b * 255), static_cast<Uint8>(v.color.a * 255)},
                     {v.uv.x, v.uv.y}});
            auto idx = frame.indices(c);
            call.indices.assign(idx.begin(), idx.end());
            // Textured quads split along their other diagonal (a, b, d, b, c, d), the way the SDL
            // renderer hands the quads it does not copy to SDL's software renderer.
            if (tex && call.indices.size() % 6 == 0)
                for (size_t q = 0; q + 5 < call.indices.size(); q += 6) {
                    int* t = &call.indices[q];
                    if (t[3] == t[0] && t[4] == t[2]) {
                        int a = t[0], b = t[1], cc = t[2], d = t[5];
                        t[0] = a, t[1] = b, t[2] = d, t[3] = b, t[4] = cc, t[5] = d;
                    }
                }
            calls_.push_back(std::move(call));
        }
    }
    ~BareSdlFloor() {
        for (auto* t : owned_)
            if (t)
                SDL_DestroyTexture(t);
        TTF_CloseFont(font_);
        TTF_Quit(); // SDL_ttf counts its starts
    }
    BareSdlFloor(const BareSdlFloor&) = delete;
    BareSdlFloor& operator=(const BareSdlFloor&) = delete;

    // Clears to `background` and draws every call.
    void draw(SDL_Color background) {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
        for (auto& c : calls_) {
            if (c.texture)
                SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
        }
        SDL_RenderFlush(renderer_);
    }
    size_t drawCalls() const { return calls_.size(); }

private:
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    std::vector<Call> calls_;
    std::vector<SDL_Texture*> owned_;
};

} // namespace bench
