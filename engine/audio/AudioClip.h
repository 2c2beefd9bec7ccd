#pragma once
// A sound file (WAV or OGG Vorbis) as the engine knows it: where it is, how long it lasts, its sample
// rate and channels. The length is read from the file's headers, so the sources' logical state is
// exact without decoding a sample or opening a sound device. The output decodes the file when it
// first plays it; a long clip is streamed rather than decoded whole.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"
#include "engine/resources/FileReader.h"

namespace engine {

enum class AudioFormat { Wav, Ogg };

struct AudioClipInfo {
    AudioFormat format = AudioFormat::Wav;
    double length = 0; // seconds
    int sampleRate = 0;
    int channels = 0;
};

class AudioClip : public Asset {
public:
    // Clips longer than this are streamed by the output instead of decoded into memory.
    static constexpr double kStreamAbove = 10.0;

    AudioClip(std::filesystem::path file, const AudioClipInfo& info) : file_(std::move(file)), info_(info) {}

    const std::filesystem::path& file() const { return file_; }
    double length() const { return info_.length; }
    int sampleRate() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }
    AudioFormat format() const { return info_.format; }
    bool streamed() const { return info_.length > kStreamAbove; }
    // The file name without folders or extension ("step_01").
    std::string name() const { return file_.stem().string(); }

    // Reads the header of a WAV or OGG Vorbis file through `files` (the world's reader for packaged
    // clips); throws ResourceError naming the file on bad data.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file,
                                           const FileReader& files = StdFileReader{});

private:
    std::filesystem::path file_;
    AudioClipInfo info_;
};

// Header parsers, on the file's bytes; they throw std::runtime_error with the reason.
AudioClipInfo readWavInfo(std::string_view bytes);
// The same on the first bytes of a WAV file of `fileSize` bytes: what the whole file would give,
// once its data chunk's header is among them (throws as above while it is not).
AudioClipInfo readWavInfo(std::string_view head, uint64_t fileSize);
AudioClipInfo readOggInfo(std::string_view bytes);

} // namespace engine
