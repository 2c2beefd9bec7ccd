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

namespace {
// The size of an open stream, or nothing when it is no file, left at its start. A folder opens on
// the desktop and may report any size; only a file gives its first byte.
std::optional<int64_t> streamSize(SDL_RWops* rw) {
    Sint64 bytes = SDL_RWsize(rw);
    if (bytes < 0)
        return std::nullopt; // a stream without a size (a pipe) is no asset
    char first = 0;
    if (bytes > 0 && (SDL_RWread(rw, &first, 1, 1) != 1 || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0))
        return std::nullopt;
    return static_cast<int64_t>(bytes);
}

// `count` bytes from where the stream stands.
std::string readOpen(SDL_RWops* rw, const std::string& file, int64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    size_t got = 0;
    // SDL_RWread may return less than asked (a compressed APK entry is inflated in pieces).
    while (got < bytes.size()) {
        size_t n = SDL_RWread(rw, bytes.data() + got, 1, bytes.size() - got);
        if (n == 0)
            throw ResourceError("cannot read " + file + " to the end (" + std::to_string(got) + " of " +
                                std::to_string(bytes.size()) + " bytes)");
        got += n;
    }
    return bytes;
}

// Opens a file to read it, with its size; throws ResourceError naming the file when it cannot.
SdlRWopsPtr openToRead(const std::string& file, int64_t& size) {
    std::string error;
    SdlRWopsPtr rw = SdlFileReader::open(file, error);
    if (!rw)
        throw ResourceError("cannot read " + file + " (" + error + ")");
    std::optional<int64_t> known = streamSize(rw.get());
    if (!known)
        throw ResourceError("cannot read " + file + " (not a readable file)");
    size = *known;
    return rw;
}
} // namespace

std::optional<int64_t> SdlFileReader::size(const std::string& file) const {
    std::string error;
    SdlRWopsPtr rw = open(file, error);
    if (!rw)
        return std::nullopt;
    return streamSize(rw.get());
}

// One open a read: the stream that is read also gives the size (a load reads hundreds of files).
std::string SdlFileReader::read(const std::string& file, int64_t offset, int64_t count) const {
    if (offset < 0 || count < 0)
        throw ResourceError("bad read range in " + file);
    int64_t end = 0;
    SdlRWopsPtr rw = openToRead(file, end);
    if (offset >= end)
        return {};
    count = std::min(count, end - offset);
    if (offset > 0 && SDL_RWseek(rw.get(), offset, RW_SEEK_SET) != offset)
        throw ResourceError("cannot seek in " + file + " (" + SDL_GetError() + ")");
    return readOpen(rw.get(), file, count);
}

std::string SdlFileReader::readAll(const std::string& file, int64_t maxBytes) const {
    int64_t size = 0;
    SdlRWopsPtr rw = openToRead(file, size);
    if (size > maxBytes)
        throw ResourceError(tooLargeMessage(file, maxBytes));
    return readOpen(rw.get(), file, size);
}

void installSdlFileReader(World& world) {
    world.resources().setFileReader(std::make_shared<SdlFileReader>());
}

} // namespace engine
