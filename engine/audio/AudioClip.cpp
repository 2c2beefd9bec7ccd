#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

uint32_t le32(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}
uint16_t le16(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<uint16_t>(u(0) | (u(1) << 8));
}
uint64_t le64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(le32(b, at)) | (static_cast<uint64_t>(le32(b, at + 4)) << 32);
}

} // namespace

AudioClipInfo readWavInfo(std::string_view b) {
    return readWavInfo(b, b.size());
}

AudioClipInfo readWavInfo(std::string_view b, uint64_t fileSize) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a RIFF WAVE file");
    AudioClipInfo info;
    info.format = AudioFormat::Wav;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = le32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size())
                throw std::runtime_error("the format chunk is cut short");
            info.channels = le16(b, body + 2);
            info.sampleRate = static_cast<int>(le32(b, body + 4));
            byteRate = le32(b, body + 8);
            blockAlign = le16(b, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw std::runtime_error("the data chunk comes before the format chunk");
            if (byteRate == 0 || blockAlign == 0 || info.sampleRate <= 0 || info.channels <= 0)
                throw std::runtime_error("the format chunk gives no sample rate");
            // A data chunk longer than the file (a truncated recording) plays what is there.
            uint64_t bytes = std::min<uint64_t>(size, std::max<uint64_t>(fileSize, b.size()) - body);
            uint64_t frames = bytes / blockAlign;
            info.length = static_cast<double>(frames) / info.sampleRate;
            return info;
        }
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    throw std::runtime_error(haveFormat ? "no data chunk" : "no format chunk");
}

namespace {

struct OggHead {
    AudioClipInfo info;
    uint32_t serial = 0;
};

// The first page holds the identification header: packet type 1, "vorbis", version, channels, rate.
OggHead readOggHead(std::string_view b) {
    if (b.size() < 27 || b.substr(0, 4) != "OggS")
        throw std::runtime_error("not an Ogg file");
    OggHead head;
    head.info.format = AudioFormat::Ogg;
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis")
        throw std::runtime_error("the first Ogg page holds no Vorbis identification header");
    head.info.channels = static_cast<unsigned char>(b[packet + 11]);
    head.info.sampleRate = static_cast<int>(le32(b, packet + 12));
    if (head.info.sampleRate <= 0 || head.info.channels <= 0)
        throw std::runtime_error("the Vorbis header gives no sample rate");
    head.serial = le32(b, 14);
    return head;
}

// The granule position (the sample count) of the stream's last page in `b`: searched backwards for
// a capture pattern with a sane header, so the page found is the one nearest the end.
std::optional<uint64_t> lastGranule(std::string_view b, uint32_t serial) {
    if (b.size() < 27)
        return std::nullopt;
    for (size_t at = b.size() - 27;; --at) {
        if (b.compare(at, 4, "OggS") == 0 && b[at + 4] == 0 && le32(b, at + 14) == serial) {
            uint64_t granule = le64(b, at + 6);
            if (granule != ~uint64_t(0)) // -1: no packet ends on this page
                return granule;
        }
        if (at == 0)
            return std::nullopt;
    }
}

} // namespace

// An Ogg Vorbis stream's length is the granule position of its last page over the sample rate of
// its identification header.
AudioClipInfo readOggInfo(std::string_view b) {
    OggHead head = readOggHead(b);
    std::optional<uint64_t> granule = lastGranule(b, head.serial);
    if (!granule)
        throw std::runtime_error("no Ogg page gives the stream's length");
    head.info.length = static_cast<double>(*granule) / head.info.sampleRate;
    return head.info;
}

namespace {
constexpr int64_t kPart = 64 * 1024;
// 4 KiB: the shipped recordings' data chunks begin 36 bytes in; a file with long chunks before its
// samples (a LIST of tags) is still read, whole.
constexpr int64_t kWavHead = 4 * 1024;

// A WAV file's headers are at its start, before its samples: its first bytes are read, and the whole
// file only when its data chunk does not begin among them (or they are not a WAV file's headers,
// for the same error as the whole file gives).
AudioClipInfo readWavFile(const std::filesystem::path& file, const FileReader& files) {
    FileReader::Head head = files.readHead(file.string(), kWavHead + 1);
    if (static_cast<int64_t>(head.bytes.size()) <= kWavHead)
        return readWavInfo(head.bytes); // the whole file
    try {
        return readWavInfo(head.bytes, static_cast<uint64_t>(head.size));
    } catch (const std::runtime_error&) {
        return readWavInfo(files.readAll(file.string()));
    }
}

// The headers of an OGG file are at its start, its length at its end: a long file is read only there
// (its start and its last pages), not whole.
std::string readHeadAndTail(const std::filesystem::path& file, const FileReader& files, int64_t size) {
    if (size <= 2 * kPart)
        return files.read(file.string(), 0, size);
    return files.read(file.string(), 0, kPart) + files.read(file.string(), size - kPart, kPart);
}

// Most of what readHeadAndTail reads is never looked at: the identification header ends within the
// first 27 + 255 + 30 bytes, and the shipped recordings' last page is a few KiB long. So the first
// 4 KiB and the last 8 KiB are read (no more fresh heap pages a clip than that), and the wider read
// only when the last page does not begin in those 8 KiB. The search runs from the end either way,
// so what it finds in the last 8 KiB is what the wider read finds first.
constexpr int64_t kOggHead = 4 * 1024;
constexpr int64_t kOggTail = 8 * 1024;

AudioClipInfo readOggFile(const std::filesystem::path& file, const FileReader& files) {
    FileReader::Head first = files.readHead(file.string(), kOggHead);
    if (first.size > kOggHead + kOggTail) {
        OggHead head = readOggHead(first.bytes);
        std::string tail = files.read(file.string(), first.size - kOggTail, kOggTail);
        if (std::optional<uint64_t> granule = lastGranule(tail, head.serial)) {
            head.info.length = static_cast<double>(*granule) / head.info.sampleRate;
            return head.info;
        }
    }
    return readOggInfo(readHeadAndTail(file, files, first.size));
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, const FileReader& files) {
    std::string ext = file.extension().string();
    for (auto& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    try {
        AudioClipInfo info = ext == ".ogg" ? readOggFile(file, files) : readWavFile(file, files);
        return std::make_shared<AudioClip>(file, info);
    } catch (const std::runtime_error& e) {
        throw ResourceError("bad audio file " + file.string() + ": " + e.what());
    }
}

} // namespace engine
