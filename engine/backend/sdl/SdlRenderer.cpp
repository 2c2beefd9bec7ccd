#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/backend/sdl/SdlFileReader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// A rasterised string: a texture of its own, freed with the renderer's blessing.
// Texts keep their texture between frames, so after a device reset the renderer draws them anew
// into the same object (the generation says which device made the picture).
class SdlTextTexture : public Texture {
public:
    SdlTextTexture(std::string text, TextStyle style, int w, int h, SdlTexturePtr texture,
                   std::weak_ptr<bool> alive, uint64_t generation)
        : Texture("text:" + text, w, h), text_(std::move(text)), style_(std::move(style)),
          texture_(std::move(texture)), alive_(std::move(alive)), generation_(generation) {}
    ~SdlTextTexture() override {
        // A renderer that is gone took its textures with it.
        if (alive_.expired())
            (void)texture_.release();
    }
    SDL_Texture* sdl() const { return texture_.get(); }
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    uint64_t generation() const { return generation_; }
    // The same picture drawn again on a new device (same size: same font, text and style).
    void replace(SdlTexturePtr texture, uint64_t generation) const {
        texture_ = std::move(texture);
        generation_ = generation;
    }

private:
    std::string text_;
    TextStyle style_;
    mutable SdlTexturePtr texture_;
    std::weak_ptr<bool> alive_;
    mutable uint64_t generation_;
};

// Sheets stored below the pixels a unit they are drawn at (the fighters, the soft effects) are
// magnified on screen: sampled linearly they stay smooth where the nearest texel would show steps.
// At one texel a pixel, as most pictures are drawn, both ways give the same colours.
void smooth(SDL_Texture* texture) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

#ifdef __GLIBC__
// Pictures' pixels are blocks of megabytes, freed when no scene holds them. glibc raises its mmap
// threshold to the size of every such block freed, after which blocks that size come from the
// heap and stay with the process: a session through the front end grew by each level's sheets.
// A fixed threshold gives every block from 4 MiB up (the fighters' sheets, the previews) a
// mapping of its own, returned when freed; smaller ones are trimmed at scene switches (keepOnly),
// and a high trim threshold keeps the frames' own short-lived blocks (SDL's scaled copies) from
// being handed back and faulted in again every frame.
constexpr int kOwnMappingBytes = 4 << 20;
constexpr int kTrimBytes = 64 << 20;
// While decoded pictures are freed (their textures made), glibc's default: a free that leaves this
// much unused at the top of a heap hands it back.
constexpr int kHandBackTrimBytes = 128 << 10;
#endif

// The decoders' memory goes back to the system as it is freed, for as long as this lives. The
// workers allocated it in heaps of their own (glibc gives a thread that finds the main heap busy an
// arena of its own), and malloc_trim never trims the top of those: under the frames' high trim
// threshold, three workers kept 6 MiB each for the rest of the scene. At loads (and for a picture
// no load prepared, decoded on its first draw).
class HandBackWhileFreeing {
public:
    HandBackWhileFreeing() {
#ifdef __GLIBC__
        mallopt(M_TRIM_THRESHOLD, kHandBackTrimBytes);
#endif
    }
    ~HandBackWhileFreeing() {
#ifdef __GLIBC__
        mallopt(M_TRIM_THRESHOLD, kTrimBytes);
#endif
    }
    HandBackWhileFreeing(const HandBackWhileFreeing&) = delete;
    HandBackWhileFreeing& operator=(const HandBackWhileFreeing&) = delete;
};

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

struct SdlRenderer::Fonts {
    std::vector<std::filesystem::path> dirs;
    struct Close {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    // "file\x1fsize"; null: not found (logged once)
    std::unordered_map<std::string, std::unique_ptr<TTF_Font, Close>> open;
    bool ttf = false;
    std::string key; // the name looked up, its room kept: a lookup allocates nothing

    ~Fonts() {
        open.clear();
        if (ttf)
            TTF_Quit();
    }

    TTF_Font* get(const std::string& file, int size, Log& log) {
        key.assign(file);
        key += '\x1f';
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", size);
        key += digits;
        if (auto it = open.find(key); it != open.end())
            return it->second.get();
        TTF_Font* font = nullptr;
        for (auto& dir : dirs) {
            auto path = (dir / file).string();
            std::string why;
            // Through SDL's streams, so the fonts packed in an APK are found like those on disk.
            if (SdlRWopsPtr rw = SdlFileReader::open(path, why)) {
                font = TTF_OpenFontRW(rw.release(), 1, size);
                if (font)
                    break;
                log.error("cannot open the font ", path, ": ", TTF_GetError());
            }
        }
        if (!font)
            log.error("no font file \"", file, "\" in the font folders; its texts are not drawn");
        open[key].reset(font);
        return font;
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontDirs, Log& log,
                         std::shared_ptr<SdlPictureDecoder> decoder)
    : renderer_(renderer), log_(log), fonts_(std::make_unique<Fonts>()), decoder_(std::move(decoder)) {
    fonts_->dirs = std::move(fontDirs);
    if (TTF_Init() == 0)
        fonts_->ttf = true;
    else
        log_.error("SDL_ttf could not start (", TTF_GetError(), "); texts are not drawn");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
#ifdef __GLIBC__
    // See kOwnMappingBytes and kTrimBytes.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
#endif
    if (!decoder_)
        decoder_ = std::make_shared<SdlPictureDecoder>();
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // The decoder's workers hold no renderer state: their surfaces go with the decoder.
    // Text textures still held elsewhere (by UI components) must not free theirs after this.
    texts_.clear();
    alive_.reset();
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderer::viewportRect(SDL_Rect& out) const {
    Vec2 size = outputSize();
    if (viewport_.width <= 0 || viewport_.height <= 0 ||
        (viewport_.x == 0 && viewport_.y == 0 && viewport_.width >= size.x && viewport_.height >= size.y))
        return false;
    out = {static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.width),
           static_cast<int>(viewport_.height)};
    return true;
}

bool SdlRenderer::outsideOutput(std::span<const Vertex> vertices) const {
    // Vertices are relative to the part drawn in; SDL clips to it.
    Vec2 size = outputSize();
    if (viewport_.width > 0 && viewport_.height > 0)
        size = {std::min(size.x, viewport_.width), std::min(size.y, viewport_.height)};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= size.x || y0 >= size.y;
}

void SdlRenderer::beginFrame(Color clear) {
    // What the last frames did not draw goes up a little at a time, from the second frame on (the
    // first is shown before any of it).
    if (frames_ > 0 && (!surfaces_.empty() || decoder_->anyPending()))
        uploadSomeHeld();
    SDL_Rect area;
    if (!viewportRect(area)) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b),
                               channel(clear.a));
        SDL_RenderClear(renderer_);
        return;
    }
    // Black bars round the game's part, which takes the clear colour.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &area);
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_Rect inside{0, 0, area.w, area.h};
    SDL_RenderFillRect(renderer_, &inside);
}

SDL_Texture* SdlRenderer::fileTexture(const Texture& texture) {
    SDL_Texture* sdl = nullptr;
    if (auto* text = dynamic_cast<const SdlTextTexture*>(&texture)) {
        if (text->generation() != generation_) {
            int w = 0, h = 0;
            text->replace(rasteriseSdl(text->text(), text->style(), w, h), generation_);
        }
        sdl = text->sdl();
    } else if (auto it = files_.find(texture.file()); it != files_.end()) {
        sdl = it->second.get();
    } else if (auto waiting = surfaces_.find(texture.file()); waiting != surfaces_.end()) {
        HandBackWhileFreeing handBack;
        upload(std::move(waiting->second));
        surfaces_.erase(waiting);
        sdl = files_[texture.file()].get();
    } else if (decoder_->pending(texture.file())) {
        // Drawn before its prepare finished: wait for this picture rather than decode it twice
        // (the others the workers finish meanwhile wait for their own first draw, or a later frame).
        awaitPicture(texture.file());
        return fileTexture(texture);
    } else {
        // A picture no load prepared (made by code after its scene began): decoded here, in the
        // same format as the workers' so its copies cost the same.
        std::vector<SdlPictureDecoder::Decoded> one;
        one.push_back(SdlPictureDecoder::decode(texture.file()));
        takeIn(std::move(one));
        sdl = files_[texture.file()].get();
    }
    return sdl;
}

void SdlRenderer::drawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty() || outsideOutput(vertices))
        return;
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = fileTexture(*texture);
        if (!sdl)
            return;
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (sdl)
        SDL_SetTextureBlendMode(sdl, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    colors_.resize(vertices.size() * 4);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Color& c = vertices[i].color;
        colors_[i * 4 + 0] = channel(c.r);
        colors_[i * 4 + 1] = channel(c.g);
        colors_[i * 4 + 2] = channel(c.b);
        colors_[i * 4 + 3] = channel(c.a);
    }
    const int* index = indices.data();
    int count = static_cast<int>(indices.size());
    if (software_ && sdl && indices.size() % 6 == 0) {
        // SDL 2.26's software renderer crashes on a textured quad split along its first diagonal
        // (a, b, c, a, c, d) when the picture is stretched unevenly (a 1280x720 background over a
        // 960x720 window, a portrait scaled down), and draws the same quad split along the other
        // diagonal with a band of wrong texels (a stretched nine-slice's middle row). An upright quad
        // of one colour is therefore handed over as a scaled copy, the software renderer's own sure
        // path; any other quad goes over the other diagonal.
        indices_.clear();
        for (size_t q = 0; q + 5 < indices.size(); q += 6) {
            const int* t = &indices[q];
            if (t[3] == t[0] && t[4] == t[2]) {
                int a = t[0], b = t[1], c = t[2], d = t[5];
                if (copyUprightQuad(sdl, vertices[a], vertices[b], vertices[c], vertices[d]))
                    continue;
                indices_.insert(indices_.end(), {a, b, d, b, c, d});
            } else {
                indices_.insert(indices_.end(), t, t + 6);
            }
        }
        if (indices_.empty())
            return;
        index = indices_.data();
        count = static_cast<int>(indices_.size());
    }
    const int stride = static_cast<int>(sizeof(Vertex));
    if (callLog_) {
        SdlDrawCall call;
        call.texture = sdl;
        call.blend = mode;
        for (const Vertex& v : vertices) {
            call.xy.insert(call.xy.end(), {v.position.x, v.position.y});
            call.uv.insert(call.uv.end(), {v.uv.x, v.uv.y});
        }
        call.colors.assign(colors_.begin(), colors_.begin() + static_cast<long>(vertices.size() * 4));
        call.indices.assign(index, index + count);
        callLog_->push_back(std::move(call));
    }
    SDL_RenderGeometryRaw(renderer_, sdl, &vertices[0].position.x, stride,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, &vertices[0].uv.x, stride,
                          static_cast<int>(vertices.size()), index, count, static_cast<int>(sizeof(int)));
}

bool SdlRenderer::copyUprightQuad(SDL_Texture* sdl, const Vertex& a, const Vertex& b, const Vertex& c,
                                  const Vertex& d) {
    // Positions and texture coordinates this close are the same edge (float rounding).
    constexpr float kSame = 0.01f;
    constexpr float kSameUv = 1e-5f;
    auto same = [](float x, float y, float eps) { return std::fabs(x - y) <= eps; };
    const Vertex* v[4] = {&a, &b, &c, &d};
    for (const Vertex* e : v)
        if (!same(e->color.r, a.color.r, 1e-4f) || !same(e->color.g, a.color.g, 1e-4f) ||
            !same(e->color.b, a.color.b, 1e-4f) || !same(e->color.a, a.color.a, 1e-4f))
            return false;
    float x0 = a.position.x, x1 = x0, y0 = a.position.y, y1 = y0;
    for (const Vertex* e : v) {
        x0 = std::min(x0, e->position.x), x1 = std::max(x1, e->position.x);
        y0 = std::min(y0, e->position.y), y1 = std::max(y1, e->position.y);
    }
    if (x1 - x0 <= kSame || y1 - y0 <= kSame)
        return true; // covers no pixel
    // One vertex on each corner of the box: [top-left, top-right, bottom-left, bottom-right].
    const Vertex* corner[4] = {};
    for (const Vertex* e : v) {
        bool atLeft = same(e->position.x, x0, kSame), atRight = same(e->position.x, x1, kSame);
        bool atTop = same(e->position.y, y0, kSame), atBottom = same(e->position.y, y1, kSame);
        if (!(atLeft || atRight) || !(atTop || atBottom))
            return false;
        const Vertex*& slot = corner[(atTop ? 0 : 2) + (atLeft ? 0 : 1)];
        if (slot)
            return false;
        slot = e;
    }
    // Texture coordinates that follow the box without a turn: u along x only, v along y only.
    float uLeft = corner[0]->uv.x, uRight = corner[1]->uv.x, vTop = corner[0]->uv.y,
          vBottom = corner[2]->uv.y;
    if (!same(corner[2]->uv.x, uLeft, kSameUv) || !same(corner[3]->uv.x, uRight, kSameUv) ||
        !same(corner[1]->uv.y, vTop, kSameUv) || !same(corner[3]->uv.y, vBottom, kSameUv))
        return false;
    int w = 0, h = 0;
    if (SDL_QueryTexture(sdl, nullptr, nullptr, &w, &h) != 0)
        return false;
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(std::min(uLeft, uRight) * static_cast<float>(w)));
    src.y = static_cast<int>(std::lround(std::min(vTop, vBottom) * static_cast<float>(h)));
    src.w = static_cast<int>(std::lround(std::max(uLeft, uRight) * static_cast<float>(w))) - src.x;
    src.h = static_cast<int>(std::lround(std::max(vTop, vBottom) * static_cast<float>(h))) - src.y;
    // A nine-slice whose borders meet leaves its middle no texels: stretch the one row or column
    // where they meet, as sampling there would.
    src.w = std::max(src.w, 1), src.h = std::max(src.h, 1);
    src.x = std::min(src.x, w - src.w), src.y = std::min(src.y, h - src.h);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(sdl, channel(a.color.r), channel(a.color.g), channel(a.color.b));
    SDL_SetTextureAlphaMod(sdl, channel(a.color.a));
    SDL_RenderCopyExF(renderer_, sdl, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (callLog_) {
        SdlDrawCall call;
        call.texture = sdl;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(sdl, &mode);
        call.blend = mode;
        call.copy = true;
        call.src = {src.x, src.y, src.w, src.h};
        call.dst = {dst.x, dst.y, dst.w, dst.h};
        call.flip = flip;
        call.rgba = {channel(a.color.r), channel(a.color.g), channel(a.color.b), channel(a.color.a)};
        callLog_->push_back(std::move(call));
    }
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
    return true;
}

int SdlRenderer::placeGlyphs(const std::string& text, const TextStyle& style, std::span<const int> widths,
                             std::span<int> x) {
    TTF_Font* font = fonts_->ttf ? fonts_->get(style.font.empty() ? "DejaVuSans.ttf" : style.font,
                                               std::max(1, style.size), log_)
                                 : nullptr;
    // SDL_ttf advances its pen in fractions of a pixel: a glyph's picture ends where the picture of
    // the string up to it ends. Measured on a copy in a buffer of our own (no allocation).
    char prefix[64];
    if (!font || text.size() >= sizeof prefix)
        return Renderer::placeGlyphs(text, style, widths, x);
    int whole = 0, h = 0;
    for (size_t i = 0; i < text.size() && i < widths.size() && i < x.size(); ++i) {
        text.copy(prefix, i + 1);
        prefix[i + 1] = '\0';
        if (TTF_SizeUTF8(font, prefix, &whole, &h) != 0)
            return Renderer::placeGlyphs(text, style, widths, x);
        x[i] = whole - widths[i];
    }
    return whole;
}

std::shared_ptr<const Texture> SdlRenderer::textTexture(const std::string& text, const TextStyle& style) {
    if (text.empty() || !fonts_->ttf)
        return nullptr;
    return texts_.get(text, style,
                      [this](const std::string& t, const TextStyle& s) { return rasterise(t, s); });
}

void SdlRenderer::prepare(const std::vector<std::shared_ptr<const Texture>>& textures) {
    decoder_->start(textures, [this](const Texture& t) {
        return dynamic_cast<const SdlTextTexture*>(&t) || files_.count(t.file()) != 0;
    });
}

void SdlRenderer::takeIn(std::vector<SdlPictureDecoder::Decoded> decoded) {
    if (decoded.empty() && surfaces_.empty())
        return;
    HandBackWhileFreeing handBack;
    for (auto& [file, d] : surfaces_)
        upload(std::move(d));
    surfaces_.clear();
    for (auto& d : decoded)
        upload(std::move(d));
    decoded.clear(); // pictures already held were skipped: their surfaces go while handing back
}

// Called with a HandBackWhileFreeing in place: the picture's surface is freed here.
void SdlRenderer::upload(SdlPictureDecoder::Decoded d) {
    decoder_->taken(d.file);
    if (files_.count(d.file))
        return;
    SDL_Texture* sdl = nullptr;
    if (d.surface) {
        sdl = SDL_CreateTextureFromSurface(renderer_, d.surface.get());
        if (!sdl)
            d.error = SDL_GetError();
        else
            smooth(sdl);
        d.surface.reset(); // the texture has its own copy: a sheet's pixels are not held twice
        d.pixels.reset();
    }
    ++picturesDecoded_;
    decodedSinceTrim_ = true;
    if (!sdl)
        log_.error("cannot decode the picture ", d.file, ": ", d.error);
    files_[d.file].reset(sdl);
}

void SdlRenderer::holdFinished() {
    for (auto& d : decoder_->take()) {
        std::string file = d.file;
        surfaces_.insert_or_assign(std::move(file), std::move(d));
    }
}

void SdlRenderer::awaitPicture(const std::string& file) {
    // How long a waiting draw sleeps between looks: short against a sheet's decode.
    constexpr auto kPoll = std::chrono::milliseconds(1);
    for (;;) {
        holdFinished();
        if (surfaces_.count(file) || !decoder_->pending(file))
            return;
        if (decoder_->settle(kPoll)) {
            holdFinished(); // a worker that ended since the last look left its last pictures behind
            return;
        }
    }
}

void SdlRenderer::uploadSomeHeld() {
    // Pictures decoded and not drawn yet become textures once the first frame is shown, about a
    // millisecond's upload a frame on a software GL (about 1 GB/s): a frame's drawing is never held
    // up by the pictures of panels not shown yet, and one picture goes in whole however large.
    constexpr size_t kUploadBytesPerFrame = 1 << 20;
    holdFinished();
    HandBackWhileFreeing handBack;
    size_t bytes = 0;
    while (!surfaces_.empty() && bytes < kUploadBytesPerFrame) {
        auto it = surfaces_.begin();
        if (it->second.surface)
            bytes +=
                static_cast<size_t>(it->second.surface->pitch) * static_cast<size_t>(it->second.surface->h);
        upload(std::move(it->second));
        surfaces_.erase(it);
    }
}

bool SdlRenderer::prepared(bool wait) {
    // How long a waiting load sleeps between takings-in: short against a sheet's decode.
    constexpr auto kPoll = std::chrono::milliseconds(1);
    bool done = false;
    for (;;) {
        takeIn(decoder_->take());
        done = decoder_->settle(wait ? kPoll : std::chrono::milliseconds(0));
        if (done || !wait)
            break;
    }
    // A worker that ended since the last taking-in left its last pictures behind.
    takeIn(decoder_->take());
    if (!done || !surfaces_.empty())
        return false;
    if (decodedSinceTrim_) {
        decodedSinceTrim_ = false;
        handBackFreedPages();
    }
    return true;
}

void SdlRenderer::handBackFreedPages() {
#ifdef __GLIBC__
    // The high trim threshold (see kTrimBytes) keeps the main heap's freed pages; trimming hands back
    // its top and every whole free page inside it and the workers' arenas (their tops went back as
    // they were freed: HandBackWhileFreeing). Once per load or scene switch, never in a frame.
    malloc_trim(0);
#endif
}

void SdlRenderer::keepOnly(const std::vector<std::shared_ptr<const Texture>>& textures) {
    // Few dozen files: a sorted list of the names kept is plenty.
    std::vector<std::string_view> kept;
    kept.reserve(textures.size());
    for (auto& t : textures)
        if (t)
            kept.push_back(t->file());
    std::sort(kept.begin(), kept.end());
    size_t released = std::erase_if(files_, [&](const auto& entry) {
        return !std::binary_search(kept.begin(), kept.end(), std::string_view(entry.first));
    });
    std::erase_if(surfaces_, [&](const auto& entry) {
        return !std::binary_search(kept.begin(), kept.end(), std::string_view(entry.first));
    });
    // Pictures still decoding for a scene that no longer holds them (a scene loaded before this
    // renderer existed, whose start released some of what it prepared) are not taken in.
    for (const std::string& file : decoder_->pendingFiles())
        if (!std::binary_search(kept.begin(), kept.end(), std::string_view(file)))
            decoder_->forget(file);
    // The pictures below the mmap threshold (see the constructor) leave their pages in the heap: hand
    // them back once per scene switch, never in a frame.
    if (released > 0)
        handBackFreedPages();
}

uint32_t SdlRenderer::pictureFormat(const std::string& file) const {
    auto it = files_.find(file);
    Uint32 format = 0;
    if (it == files_.end() || !it->second ||
        SDL_QueryTexture(it->second.get(), &format, nullptr, nullptr, nullptr) != 0)
        return 0;
    return format;
}

void SdlRenderer::deviceReset() {
    // Freed now, decoded again when next drawn (surfaces not uploaded yet are still good).
    files_.clear();
    ++generation_;
}

std::shared_ptr<const Texture> SdlRenderer::rasterise(const std::string& t, const TextStyle& s) {
    int w = 0, h = 0;
    SdlTexturePtr tex = rasteriseSdl(t, s, w, h);
    if (!tex)
        return nullptr;
    return std::make_shared<SdlTextTexture>(t, s, w, h, std::move(tex), alive_, generation_);
}

SdlTexturePtr SdlRenderer::rasteriseSdl(const std::string& t, const TextStyle& s, int& w, int& h) {
    TTF_Font* font = fonts_->get(s.font.empty() ? "DejaVuSans.ttf" : s.font, std::max(1, s.size), log_);
    if (!font)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
    int outline = static_cast<int>(std::lround(std::max(0.0f, s.outline)));
    TTF_SetFontOutline(font, 0);
    SdlSurfacePtr picture(TTF_RenderUTF8_Blended(font, t.c_str(), white));
    if (!picture) {
        log_.error("cannot render the text \"", t, "\": ", TTF_GetError());
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        SdlSurfacePtr back(TTF_RenderUTF8_Blended(font, t.c_str(), black));
        TTF_SetFontOutline(font, 0);
        if (back) {
            // The outlined glyphs are `outline` pixels larger on every side.
            SDL_Rect at{outline, outline, picture->w, picture->h};
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(picture.get(), nullptr, back.get(), &at);
            picture = std::move(back);
        }
    }
    SdlTexturePtr tex(SDL_CreateTextureFromSurface(renderer_, picture.get()));
    if (!tex) {
        log_.error("cannot make a texture for the text \"", t, "\": ", SDL_GetError());
        return nullptr;
    }
    w = picture->w;
    h = picture->h;
    ++textsRasterised_;
    return tex;
}

SdlSurfacePtr SdlRenderer::readPixels() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SdlSurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // The whole output, bars included: SDL reads relative to the viewport, so lift it meanwhile.
    SDL_Rect area;
    bool inArea = viewportRect(area);
    if (inArea)
        SDL_RenderSetViewport(renderer_, nullptr);
    bool read =
        s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (inArea)
        SDL_RenderSetViewport(renderer_, &area);
    if (!read)
        return nullptr;
    return s;
}

void SdlRenderer::endFrame() {
    ++frames_;
    if (std::find(captureFrames_.begin(), captureFrames_.end(), frames_) != captureFrames_.end()) {
        // Read before presenting: after a swap the back buffer's content is undefined.
        capture_ = readPixels();
        captureFrame_ = frames_;
        if (!capture_)
            log_.error("cannot read the frame's pixels: ", SDL_GetError());
    }
    if (presents_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_); // a surface's pixels are complete when the frame ends
}

bool SdlRenderer::saveCapture(const std::string& path, std::string& error) {
    SdlSurfacePtr fresh;
    SDL_Surface* frame = capture_.get();
    if (!capture_ || captureFrame_ != frames_) {
        fresh = readPixels();
        frame = fresh.get();
    }
    if (!frame) {
        error = std::string("cannot read the frame's pixels: ") + SDL_GetError();
        return false;
    }
    // Opaque output: the window has no alpha to speak of.
    SdlSurfacePtr opaque(SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque) {
        error = std::string("cannot convert the frame: ") + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(opaque.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace engine
