#pragma once
// The renderer a window's first scene loads with while the window is still being opened: it draws
// nothing (a RecordingRenderer; no frame is drawn before the window's renderer replaces it) and
// hands the pictures the load prepares to an SdlPictureDecoder, which decodes them into surfaces on
// its workers. The back end's SdlRenderer, made once the window is up, takes the decoder over with
// whatever it has finished or is still decoding (SdlBackend::attach).
//
// A load waits for no picture here: the first frame that draws one still being decoded waits for
// it then (SdlRenderer), so the window's opening and the decoding overlap.

#include <memory>

#include "engine/backend/sdl/SdlPictureDecoder.h"
#include "engine/render/RecordingRenderer.h"

namespace engine {

class SdlPrefetchRenderer : public RecordingRenderer {
public:
    explicit SdlPrefetchRenderer(Vec2 outputSize);

    void prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override;
    // Nothing to hold a load for: the pictures are taken in by the renderer that draws them.
    bool prepared(bool /*wait*/) override { return true; }

    // Null until a load prepared a picture.
    const std::shared_ptr<SdlPictureDecoder>& decoder() const { return decoder_; }

private:
    // Made by the first prepare, on the loading thread: starting the PNG decoder (and opening
    // SDL_image, if its worker has not yet) is kept off the thread that opens the window.
    std::shared_ptr<SdlPictureDecoder> decoder_;
};

} // namespace engine
