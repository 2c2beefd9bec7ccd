#pragma once
// The Renderer on an SDL_Renderer (a window's, or a software renderer on a surface): geometry through
// SDL_RenderGeometryRaw, picture files decoded with SDL_image into ARGB8888 while their scene loads
// (on first use for a picture no load prepared) and kept, text rasterised
// with SDL_ttf (white, with a black outline when asked) and kept in a cache of recent strings.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlPictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class Log;

class SdlRenderer : public Renderer {
public:
    // Fonts are looked up in fontDirs in order. The SDL_Renderer stays the caller's and must outlive
    // this object; TTF is initialised here if needed. `decoder` (null: a new one) may already be
    // decoding the pictures of a scene loaded before this renderer existed: they are taken in as if
    // this renderer had been asked to prepare them.
    SdlRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontDirs, Log& log,
                std::shared_ptr<SdlPictureDecoder> decoder = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 outputSize() const override;
    void beginFrame(Color clear) override;
    void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha) override;
    std::shared_ptr<const Texture> textTexture(const std::string& text, const TextStyle& style) override;
    int placeGlyphs(const std::string& text, const TextStyle& style, std::span<const int> widths,
                    std::span<int> x) override;
    // Presents the frame (when presenting) after taking a capture if one was asked for.
    void endFrame() override;
    // Picture files not decoded yet are decoded (and converted to the texture format) on a few
    // worker threads; prepared() makes textures of the finished ones on the calling thread.
    void prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override;
    bool prepared(bool wait) override;
    void keepOnly(const std::vector<std::shared_ptr<const Texture>>& textures) override;

    // The part of the output drawn in (output pixels, top-left origin): the whole output by default;
    // outside it the frame is black. Vertices are relative to its top-left corner.
    void setViewport(Rect area) { viewport_ = area; }

    // Windows present each frame; a renderer on a surface does not.
    void setPresents(bool on) { presents_ = on; }
    // The frame numbers (1 = the first frame drawn) whose picture is kept for saveCapture().
    void setCaptureFrames(std::vector<int64_t> frames) { captureFrames_ = std::move(frames); }
    int64_t framesDrawn() const { return frames_; }
    // Writes the last frame drawn as PNG: the capture of that frame when one was taken, else what
    // the output holds now.
    bool saveCapture(const std::string& path, std::string& error);

    const TextTextureCache& textCache() const { return texts_; }
    // Every draw handed to SDL from now on is appended to `log` (null: none); the log must outlive
    // its use here. For benchmarks that replay a frame with bare SDL.
    void setCallLog(std::vector<SdlDrawCall>* log) { callLog_ = log; }

    // The device lost every texture (SDL_RENDER_DEVICE_RESET): pictures are decoded again and texts
    // drawn again when next used, texts that components hold included.
    void deviceReset();
    // Whether the picture file has its texture (or was found undecodable) already.
    bool holdsPicture(const std::string& file) const { return files_.count(file) != 0; }
    // The SDL pixel format of a picture file's texture (SDL_PIXELFORMAT_...), 0 when it has none.
    uint32_t pictureFormat(const std::string& file) const;
    // Picture files decoded so far (a reset makes them count again).
    int64_t picturesDecoded() const { return picturesDecoded_; }
    // Strings rasterised so far (cache misses, and texts drawn again after a reset).
    int64_t textsRasterised() const { return textsRasterised_; }

private:
    struct Fonts;
    SDL_Texture* fileTexture(const Texture& texture);
    std::shared_ptr<const Texture> rasterise(const std::string& text, const TextStyle& style);
    SdlTexturePtr rasteriseSdl(const std::string& text, const TextStyle& style, int& width, int& height);
    SdlSurfacePtr readPixels();
    // The viewport as SDL wants it; false when it is the whole output (no viewport needed).
    bool viewportRect(SDL_Rect& out) const;
    // Geometry wholly outside the part drawn in (a panel waiting off screen): drawn, it would
    // change no pixel, and its picture need not be decoded for it.
    bool outsideOutput(std::span<const Vertex> vertices) const;
    // Makes textures of `decoded` and of every picture held decoded (surfaces_).
    void takeIn(std::vector<SdlPictureDecoder::Decoded> decoded);
    // One picture's texture (or its failure, logged once).
    void upload(SdlPictureDecoder::Decoded d);
    // Moves what the workers finished into surfaces_, no texture made yet.
    void holdFinished();
    // Waits until the workers have finished `file` (or have ended), holding what they finish.
    void awaitPicture(const std::string& file);
    // Before a frame after the first: textures of a few held pictures.
    void uploadSomeHeld();
    // Returns the heap's free pages to the system (glibc: every thread's arena), at loads only.
    static void handBackFreedPages();
    // The software renderer's way for an upright quad of one colour (corners in order a, b, c, d):
    // a scaled, possibly mirrored copy. False, drawing nothing, for any other quad.
    bool copyUprightQuad(SDL_Texture* sdl, const Vertex& a, const Vertex& b, const Vertex& c,
                         const Vertex& d);

    SDL_Renderer* renderer_;
    Log& log_;
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::string, SdlTexturePtr> files_; // null: could not be decoded (logged once)
    TextTextureCache texts_;
    std::shared_ptr<SdlPictureDecoder> decoder_;
    // Pictures decoded whose textures are not made yet: made when first drawn, else a few before
    // each frame after the first, all at once when a load asks prepared(). So the first frame of a scene
    // loaded before this renderer existed uploads only what it draws.
    std::unordered_map<std::string, SdlPictureDecoder::Decoded> surfaces_;
    // Keeps text textures from freeing their SDL texture after the renderer is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<uint8_t> colors_;
    std::vector<int> indices_; // quads the software renderer still draws as triangles (see drawGeometry)
    bool software_ = false;    // SDL's software renderer
    bool presents_ = true;
    std::vector<SdlDrawCall>* callLog_ = nullptr;
    std::vector<int64_t> captureFrames_;
    int64_t frames_ = 0;
    int64_t picturesDecoded_ = 0;
    bool decodedSinceTrim_ = false; // pictures taken in since the heap last handed its pages back
    int64_t textsRasterised_ = 0;
    uint64_t generation_ = 0; // device resets so far
    SdlSurfacePtr capture_;
    int64_t captureFrame_ = -1;
    Rect viewport_{};
};

} // namespace engine
