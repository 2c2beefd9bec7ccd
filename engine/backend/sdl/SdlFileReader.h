#pragma once
// The engine's file reader on SDL_RWFromFile. On Android a relative path names a file among the APK's
// assets ("resources/xml/HeroInfo.xml") and an absolute one a file on the device; on the desktop both
// are files on disk. The game installs this reader for every run, windowed or headless, so the desktop
// reads its assets the way the phone does.
//
// SDL's decoders (pictures, sound, fonts) take the same stream from open(), so they too read from
// wherever the reader does.

#include <memory>
#include <optional>
#include <string>

#include "engine/resources/FileReader.h"

struct SDL_RWops;

namespace engine {

class World;

struct SdlRWopsClose {
    void operator()(SDL_RWops* rw) const;
};
using SdlRWopsPtr = std::unique_ptr<SDL_RWops, SdlRWopsClose>;

class SdlFileReader : public FileReader {
public:
    const char* name() const override { return "sdl"; }
    std::optional<int64_t> size(const std::string& file) const override;
    std::string read(const std::string& file, int64_t offset, int64_t count) const override;
    std::string readAll(const std::string& file, int64_t maxBytes = INT64_MAX) const override;

    // An open stream for reading, or null with SDL's reason in `error`.
    static SdlRWopsPtr open(const std::string& file, std::string& error);
};

// Makes the world read its resources through SDL (forgets what was cached).
void installSdlFileReader(World& world);

} // namespace engine
