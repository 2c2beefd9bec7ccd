#pragma once
// Owning handles for SDL objects: each frees its object with the matching SDL call, so no SDL
// resource is held by a bare pointer that someone must remember to release.

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct SdlFree {
    void operator()(SDL_Window* w) const;
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Surface* s) const;
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlFree>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;

} // namespace engine
