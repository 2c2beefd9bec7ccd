#include "engine/backend/sdl/SdlPictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>

#include "engine/backend/sdl/SdlFileReader.h"

namespace engine {

namespace {
// Decoding threads for one start: the two fighter sheets go to different workers, the small
// pictures fill in; more would only contend with the main thread and the other loads.
constexpr size_t kDecodeWorkers = 3;
} // namespace

SdlPictureDecoder::SdlPictureDecoder() {
    IMG_Init(IMG_INIT_PNG);
}

SdlPictureDecoder::~SdlPictureDecoder() {
    for (auto& job : workers_)
        job.wait();
}

void SdlPictureDecoder::start(const std::vector<std::shared_ptr<const Texture>>& textures,
                              const std::function<bool(const Texture&)>& skip) {
    std::vector<std::pair<int64_t, std::string>> todo;
    for (auto& t : textures) {
        if (!t || skip(*t) || pending(t->file()))
            continue;
        if (std::any_of(todo.begin(), todo.end(), [&](auto& e) { return e.second == t->file(); }))
            continue;
        todo.emplace_back(static_cast<int64_t>(t->width()) * t->height(), t->file());
    }
    if (todo.empty())
        return;
    std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::vector<std::string>> shares(std::min(kDecodeWorkers, todo.size()));
    for (size_t i = 0; i < todo.size(); ++i) {
        shares[i % shares.size()].push_back(todo[i].second);
        pending_.push_back(todo[i].second);
    }
    for (auto& share : shares)
        workers_.push_back(
            std::async(std::launch::async, &SdlPictureDecoder::decodeAll, std::move(share), finished_));
}

std::vector<SdlPictureDecoder::Decoded> SdlPictureDecoder::take() {
    std::vector<Decoded> ready;
    {
        std::lock_guard<std::mutex> hold(finished_->lock);
        ready.swap(finished_->items);
    }
    std::erase_if(ready, [this](const Decoded& d) {
        if (auto it = std::find(forgotten_.begin(), forgotten_.end(), d.file); it != forgotten_.end()) {
            forgotten_.erase(it);
            return true;
        }
        taken(d.file);
        return false;
    });
    return ready;
}

bool SdlPictureDecoder::pending(const std::string& file) const {
    return std::find(pending_.begin(), pending_.end(), file) != pending_.end();
}

void SdlPictureDecoder::taken(const std::string& file) {
    std::erase(pending_, file);
}

void SdlPictureDecoder::forget(const std::string& file) {
    if (!pending(file))
        return;
    taken(file);
    forgotten_.push_back(file);
}

bool SdlPictureDecoder::settle(std::chrono::milliseconds upTo) {
    auto ended = [](std::future<void>& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    std::erase_if(workers_, ended);
    if (workers_.empty() || upTo.count() <= 0)
        return workers_.empty();
    workers_.front().wait_for(upTo);
    std::erase_if(workers_, ended);
    return workers_.empty();
}

SdlPictureDecoder::Decoded SdlPictureDecoder::decode(const std::string& file) {
    // Surfaces only: SDL_image and surface conversion are safe off the main thread, textures are not.
    // The result is in the renderers' own format: the upload is a plain copy, and SDL's software
    // renderer copies it without converting every pixel of every draw (a picture left in the PNG's
    // byte order made a fight frame more than twice as slow).
    Decoded d{file, nullptr, nullptr, ""};
    SdlRWopsPtr rw = SdlFileReader::open(file, d.error);
    if (!rw)
        return d;
    SdlSurfacePtr raw(IMG_Load_RW(rw.release(), 1));
    if (!raw) {
        d.error = IMG_GetError();
        return d;
    }
    if constexpr (SDL_PIXELFORMAT_BGRA32 == SDL_PIXELFORMAT_ARGB8888) {
        // RGBA bytes (most of our PNGs) become BGRA by swapping two bytes a pixel in place, so a
        // sheet's pixels are never held twice while it decodes.
        if (raw->format->format == SDL_PIXELFORMAT_RGBA32 && SDL_MUSTLOCK(raw.get()) == 0) {
            for (int y = 0; y < raw->h; ++y) {
                auto* row = static_cast<uint8_t*>(raw->pixels) + static_cast<ptrdiff_t>(y) * raw->pitch;
                for (int x = 0; x < raw->w; ++x)
                    std::swap(row[4 * x], row[4 * x + 2]);
            }
            d.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(raw->pixels, raw->w, raw->h, 32, raw->pitch,
                                                               SDL_PIXELFORMAT_ARGB8888));
            if (d.surface) {
                d.pixels = std::move(raw);
                return d;
            }
            d.error = SDL_GetError();
            return d;
        }
    }
    d.surface.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!d.surface)
        d.error = SDL_GetError();
    return d;
}

void SdlPictureDecoder::decodeAll(std::vector<std::string> files, std::shared_ptr<Finished> finished) {
    for (auto& file : files) {
        Decoded d = decode(file);
        std::lock_guard<std::mutex> hold(finished->lock);
        finished->items.push_back(std::move(d));
    }
}

} // namespace engine
