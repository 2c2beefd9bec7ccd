#include "engine/backend/sdl/SdlFileReader.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

void SdlRWopsClose::operator()(SDL_RWops* rw) const {
    SDL_RWclose(rw);
}

SdlRWopsPtr SdlFileReader::open(const std::string& file, std::string& error) {
    SdlRWopsPtr rw(SDL_RWFromFile(file.c_str(), "rb"));
    if (!rw)
        error = SDL_GetError();
    return rw;
}

std::optional<int64_t> SdlFileReader::size(const std::string& file) const {
    std::string error;
    SdlRWopsPtr rw = open(file, error);
    if (!rw)
        return std::nullopt;
    Sint64 bytes = SDL_RWsize(rw.get());
    if (bytes < 0)
        return std::nullopt; // a stream without a size (a pipe) is no asset
    // A folder opens on the desktop and may report any size; only a file gives its first byte.
    char first = 0;
    if (bytes > 0 && SDL_RWread(rw.get(), &first, 1, 1) != 1)
        return std::nullopt;
    return static_cast<int64_t>(bytes);
}

std::string SdlFileReader::read(const std::string& file, int64_t offset, int64_t count) const {
    if (offset < 0 || count < 0)
        throw ResourceError("bad read range in " + file);
    std::string error;
    SdlRWopsPtr rw = open(file, error);
    if (!rw)
        throw ResourceError("cannot read " + file + " (" + error + ")");
    std::optional<int64_t> known = size(file);
    if (!known)
        throw ResourceError("cannot read " + file + " (not a readable file)");
    int64_t end = *known;
    if (offset >= end)
        return {};
    count = std::min(count, end - offset);
    if (SDL_RWseek(rw.get(), offset, RW_SEEK_SET) != offset)
        throw ResourceError("cannot seek in " + file + " (" + SDL_GetError() + ")");
    std::string bytes(static_cast<size_t>(count), '\0');
    size_t got = 0;
    // SDL_RWread may return less than asked (a compressed APK entry is inflated in pieces).
    while (got < bytes.size()) {
        size_t n = SDL_RWread(rw.get(), bytes.data() + got, 1, bytes.size() - got);
        if (n == 0)
            throw ResourceError("cannot read " + file + " to the end (" + std::to_string(got) + " of " +
                                std::to_string(bytes.size()) + " bytes)");
        got += n;
    }
    return bytes;
}

void installSdlFileReader(World& world) {
    world.resources().setFileReader(std::make_shared<SdlFileReader>());
}

} // namespace engine
