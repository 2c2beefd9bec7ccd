/*
 * Draws headless frames into memory: attach() builds a surface, SDL's software renderer on it and
 * an SdlRenderer over that, then shares the last with the world's render system, and screenshot()
 * needs that done first.
 */
#include "engine/backend/sdl/SdlCaptureBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

SdlCaptureBackend::SdlCaptureBackend(Vec2 size, float frameSeconds)
    : HeadlessBackend(frameSeconds), size_(size) {}

SdlCaptureBackend::~SdlCaptureBackend() = default;

bool SdlCaptureBackend::attach(World& world) {
    // Fractions are cut and each side is at least 1: 640.9 by 0 gives 640 by 1, which the world
    // also gets as its screen size.
    int w = std::max(1, static_cast<int>(size_.x)), h = std::max(1, static_cast<int>(size_.y));
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_)
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    // Covers both failures, since without a surface no renderer is made; the world's screen size
    // and renderer are still unchanged here.
    if (!sdl_) {
        world.log().error("cannot make an off-screen renderer: ", SDL_GetError());
        return false;
    }
    // A resource root of game/resources gives game/fonts.
    std::vector<std::filesystem::path> fontDirs = {world.resources().root().parent_path() / "fonts",
                                                   "/usr/share/fonts/truetype/dejavu"};
    renderer_ = std::make_shared<SdlRenderer>(sdl_.get(), std::move(fontDirs), world.log());
    renderer_->setPresents(false);
    world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    RenderSystem::of(world).setRenderer(renderer_);
    return true;
}

bool SdlCaptureBackend::screenshot(const std::string& path, std::string& error) {
    // Still null if attach() failed early.
    if (!renderer_) {
        error = "the off-screen renderer is not attached";
        return false;
    }
    return renderer_->saveCapture(path, error);
}

} // namespace engine
