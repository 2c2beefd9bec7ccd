#include "engine/backend/sdl/SdlPrefetchRenderer.h"

namespace engine {

SdlPrefetchRenderer::SdlPrefetchRenderer(Vec2 outputSize) : RecordingRenderer(outputSize) {}

void SdlPrefetchRenderer::prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    if (textures.empty())
        return;
    if (!decoder_)
        decoder_ = std::make_shared<SdlPictureDecoder>();
    // Nothing is held here yet: every picture is decoded (the decoder skips those it has started).
    decoder_->start(textures, [](const Texture&) { return false; });
}

} // namespace engine
