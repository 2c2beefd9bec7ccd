#include "app/App.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace app {

std::unique_ptr<engine::Backend> makeWindowBackend(const Options& options, std::string& error) {
    engine::SdlBackendDef def;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.fullscreen = options.fullscreen;
    for (auto& capture : options.screenshots)
        def.captureFrames.insert(def.captureFrames.end(), capture.frames.begin(), capture.frames.end());
    return engine::SdlBackend::create(def, error);
}

} // namespace app
