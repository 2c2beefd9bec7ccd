#pragma once
// How the engine gets the bytes of the files it ships with. Every packaged asset (scenes, templates,
// tables, animation data, picture sizes, sound headers, the asset index) is read through the world's
// reader, by the path that Resources resolved, so one reader decides where the bytes come from: a
// folder on the desktop, the APK's assets on Android (SDL's reader, engine/backend/sdl/SdlFileReader.h,
// which the game installs for every run, windowed or headless).
//
// The reader only obtains bytes; what they mean (JSON, XML, PNG) is the caller's business. A reader
// may be used from a worker thread (scenes are decoded in the background), so implementations keep
// no state between calls.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class FileReader {
public:
    virtual ~FileReader() = default;
    // A short name for the log ("sdl", "std").
    virtual const char* name() const = 0;
    // The file's size in bytes, or nothing when it cannot be opened.
    virtual std::optional<int64_t> size(const std::string& file) const = 0;
    // Up to `count` bytes starting at `offset` (fewer at the end of the file). Throws ResourceError
    // naming the file when it cannot be opened or read.
    virtual std::string read(const std::string& file, int64_t offset, int64_t count) const = 0;

    // The whole file; throws ResourceError naming the file when it cannot be read, or when it holds
    // more than `maxBytes` (refused by its size, before anything is read). The readers below open the
    // file once for it (a fight's load reads hundreds of files).
    virtual std::string readAll(const std::string& file, int64_t maxBytes = INT64_MAX) const;
    // The first `count` bytes (fewer in a shorter file) and the whole file's size, as read(file, 0,
    // count) and size(file) give them; throws ResourceError naming the file when it cannot be read.
    // The plain reader opens the file once for both (a fight's load reads some sixty sound headers).
    struct Head {
        std::string bytes;
        int64_t size = 0;
    };
    virtual Head readHead(const std::string& file, int64_t count) const;
    bool exists(const std::string& file) const { return size(file).has_value(); }
};

// Plain C++ file streams: the reader a bare engine world starts with (engine-only tests and tools,
// which link no SDL). It reads folders on disk and nothing else.
class StdFileReader : public FileReader {
public:
    const char* name() const override { return "std"; }
    std::optional<int64_t> size(const std::string& file) const override;
    std::string read(const std::string& file, int64_t offset, int64_t count) const override;
    std::string readAll(const std::string& file, int64_t maxBytes = INT64_MAX) const override;
    Head readHead(const std::string& file, int64_t count) const override;
};

// The error of a file larger than a reader was allowed to read.
std::string tooLargeMessage(const std::string& file, int64_t maxBytes);

} // namespace engine
