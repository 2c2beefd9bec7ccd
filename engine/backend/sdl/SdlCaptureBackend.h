#pragma once
// The headless back end (fixed frame time, input injected by code, no window, no sound) that also
// draws: frames go through the SDL renderer into SDL's software renderer on a surface, so
// `--headless --screenshot` writes real pictures, exactly reproducible, with no display at all.

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/base/Math.h"

namespace engine {

class SdlRenderer;

class SdlCaptureBackend : public HeadlessBackend {
public:
    // size: the picture in pixels (the world's screen size).
    explicit SdlCaptureBackend(Vec2 size, float frameSeconds = 1.0f / 60.0f);
    ~SdlCaptureBackend() override;
    SdlCaptureBackend(const SdlCaptureBackend&) = delete;
    SdlCaptureBackend& operator=(const SdlCaptureBackend&) = delete;

    // False (logged) when the surface or its renderer cannot be made.
    bool attach(World& world) override;
    // The last frame drawn.
    bool screenshot(const std::string& path, std::string& error) override;

private:
    Vec2 size_;
    SdlSurfacePtr surface_;
    SdlRendererPtr sdl_;
    std::shared_ptr<SdlRenderer> renderer_; // declared last: it goes before the SDL renderer
};

} // namespace engine
