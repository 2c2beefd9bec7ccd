/*
 * Turns the parsed options into an engine back end, windowed or headless, and forwards world
 * prefetching and the device data directory to SdlBackend, so callers need not name a concrete
 * back end type.
 */
#include "app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlCaptureBackend.h"

namespace app {

std::unique_ptr<engine::Backend> makeWindowBackend(const Options& options, std::string& error) {
    engine::SdlBackendDef def;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.fullscreen = options.fullscreen;
    // Joins the frames of all screenshots into one list, keeping order and duplicates: {10, 20}
    // and {20} give {10, 20, 20}.
    for (auto& capture : options.screenshots)
        def.captureFrames.insert(def.captureFrames.end(), capture.frames.begin(), capture.frames.end());
    return engine::SdlBackend::create(def, error);
}

void prefetchWindowWorld(engine::World& world) {
    engine::SdlBackend::prefetchInto(world);
}

std::filesystem::path windowDeviceDataDir() {
    return engine::SdlBackend::deviceDataDirectory();
}

std::unique_ptr<engine::Backend> makeHeadlessBackend(const Options& options) {
    // Pictures asked for: draw every frame off screen; otherwise nothing is drawn at all.
    if (options.screenshots.empty())
        return std::make_unique<engine::HeadlessBackend>();
    // The casts are needed because brace initialisation rejects narrowing an int variable to
    // float.
    return std::make_unique<engine::SdlCaptureBackend>(
        engine::Vec2{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
}

} // namespace app
