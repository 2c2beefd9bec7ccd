/*
 * Checks how length, sample rate and channels are read from WAV and Ogg data, which data is
 * refused, and how clips load through the world's resources. Most inputs are built in memory:
 * small helpers put together RIFF chunks and bare Ogg pages, so a case can place a header or page
 * exactly where it matters. The readers report bad data by throwing std::runtime_error; loaded
 * through resources, the same kind of fault becomes a logged error and a null clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInstall.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using testing_support::TestWorld;

namespace {

// Writes the low byte first whatever the host's byte order: 8000 (0x1F40) becomes 40 1F 00 00.
std::string le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
std::string le16(uint16_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8)};
}
// A declared size of 0 means the body's real size; another value lets the header lie about it.
// Bodies of odd length get a padding byte that the size leaves out: "abc" declares 3 but takes up
// 4 bytes.
std::string chunk(const std::string& id, const std::string& body, uint32_t declared = 0) {
    std::string c = id + le32(declared ? declared : static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}
std::string fmt(uint16_t channels, uint32_t rate, uint16_t bits) {
    // Bytes per sample frame over all channels: 2 * 16 / 8 = 4 for 16-bit stereo.
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return chunk("fmt ",
                 le16(1) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits));
}
std::string riff(const std::string& chunks) {
    // The RIFF size counts "WAVE" and the chunks, but not the eight bytes before them.
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string audioRoot() {
    return testing_support::testDataDir() + "/audio";
}

} // namespace

TEST(AudioClipTest, WavLengthComesFromTheHeadersWhateverChunksSurroundTheData) {
    struct Case {
        const char* name;
        std::string bytes;
        double length;
        int rate, channels;
    };
    // Length is data bytes over rate times block align: 1600 / (8000 * 2) = 0.1 s. In the last row
    // the header claims 16000 bytes, a whole second, but the 800 present give 0.05 s.
    const Case cases[] = {
        {"mono 16-bit", riff(fmt(1, 8000, 16) + chunk("data", std::string(1600, '\0'))), 0.1, 8000, 1},
        {"stereo after an odd-sized LIST chunk",
         riff(fmt(2, 44100, 16) + chunk("LIST", "abc") + chunk("data", std::string(44100 * 4 / 2, '\0'))),
         0.5, 44100, 2},
        {"8-bit with a trailing chunk",
         riff(fmt(1, 11025, 8) + chunk("data", std::string(11025, '\0')) + chunk("id3 ", "x")), 1.0, 11025,
         1},
        // A recording cut short plays what is there.
        {"data chunk longer than the file",
         riff(fmt(1, 8000, 16) + chunk("data", std::string(800, '\0'), 16000)), 0.05, 8000, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = engine::readWavInfo(c.bytes);
        EXPECT_NEAR(info.length, c.length, 1e-9);
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
    }
}

TEST(AudioClipTest, MalformedWavFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not RIFF", "OggS and more bytes than twelve", "not a RIFF WAVE"},
        {"no format", riff(chunk("data", std::string(10, '\0'))), "before the format"},
        {"no data", riff(fmt(1, 8000, 16)), "no data chunk"},
        {"zero block align", riff(chunk("fmt ", std::string(16, '\0')) + chunk("data", "ab")),
         "no sample rate"},
        {"empty", "", "not a RIFF WAVE"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            engine::readWavInfo(c.bytes);
            // Records the failure without throwing, so the catch below doesn't see it and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipTest, OggLengthIsTheLastGranuleOverTheSampleRate) {
    // tone.ogg: 0.75 s of 22050 Hz mono, made with sox (16538 samples).
    auto clip = AudioClip::load(audioRoot() + "/Sound/tone.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), engine::AudioFormat::Ogg);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // 16538 / 22050 is slightly over 0.75, hence the tolerance.
    EXPECT_NEAR(clip->length(), 0.75, 1e-3);
    EXPECT_FALSE(clip->streamed());
}

TEST(AudioClipTest, MalformedOggFilesAreRefused) {
    // A 27-byte page header with one segment, followed by that segment's length, 0x1e = 30 bytes.
    // Zero bytes are added as single characters because a string literal would end at the first
    // one.
    std::string page = std::string("OggS") + '\0' + '\2' + std::string(20, '\0') + '\1' + '\x1e';
    const std::string cases[] = {
        "RIFF....WAVE", page + std::string(30, '\0'), // no Vorbis identification packet
        page + '\1' + "vorbis" + std::string(4, '\0') + '\1' + le32(0) + std::string(20, '\0'), // rate 0
    };
    for (auto& bytes : cases)
        EXPECT_THROW(engine::readOggInfo(bytes), std::runtime_error);
}

namespace {

// An Ogg stream's pages as the length reader sees them: the first holds the Vorbis identification
// header (22050 Hz mono), later ones a granule position each. Everything else is zero filler.
std::string oggPage(uint64_t granule) {
    // The granule position fills bytes 6 to 13, low byte first. The whole page start is 28 bytes,
    // the number oggFile overwrites.
    std::string page = std::string("OggS") + '\0' + '\0';
    for (int i = 0; i < 8; ++i)
        page += static_cast<char>(granule >> (8 * i));
    return page + le32(7) + std::string(8, '\0') + '\1' + '\x1e';
}
// Pages are written over the zero filler, so the file keeps its size. That needs a size of at
// least the 58 bytes of the head, and pages that begin at least 28 bytes before the end.
std::string oggFile(size_t size, const std::vector<std::pair<size_t, uint64_t>>& pagesFromEnd) {
    std::string head = oggPage(0) + '\1' + "vorbis" + le32(0) + '\1' + le32(22050) + std::string(14, '\0');
    std::string bytes = head + std::string(size - head.size(), '\0');
    for (auto [fromEnd, granule] : pagesFromEnd)
        bytes.replace(size - fromEnd, 28, oggPage(granule));
    return bytes;
}

} // namespace

// A long file is read at its start and its last few KiB, and wider only when the last page begins
// before them: the length must be what the whole file's bytes give, on either side of that edge.
TEST(AudioClipTest, OggLengthReadFromTheFileIsTheWholeFilesOnEitherSideOfTheTailItReadsFirst) {
    // In Ogg, a granule position with all bits set marks a page on which no packet ends, so it
    // says nothing about the length.
    constexpr uint64_t kNoPacketEnds = ~uint64_t(0);
    struct Case {
        const char* why;
        size_t size;
        std::vector<std::pair<size_t, uint64_t>> pagesFromEnd; // where a page begins, back from the end
    };
    // At 22050 Hz, granule 44100 means 2 s and 33075 means 1.5 s. The decoy pages carry other
    // values, so picking the wrong page changes the length.
    const Case cases[] = {
        {"a short file, read whole", 6000, {{100, 44100}}},
        {"the last page well inside the last 8 KiB", 200000, {{20000, 11025}, {500, 44100}}},
        {"the last page at the first byte of the last 8 KiB", 200000, {{8192, 44100}}},
        {"the last page one byte before them: the wider read finds it", 200000, {{8193, 44100}}},
        {"the tail's page ends no packet: the page before it counts",
         200000,
         {{30000, 33075}, {200, kNoPacketEnds}}},
        {"a middling file whose last page is far from its end", 40000, {{30000, 33075}}},
    };
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bladeband-ogg-" + std::to_string(::getpid()) + ".ogg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string bytes = oggFile(c.size, c.pagesFromEnd);
        // The temporary stream is closed at the end of this statement, so load finds the complete
        // file.
        std::ofstream(file, std::ios::binary) << bytes;
        auto clip = AudioClip::load(file);
        ASSERT_TRUE(clip);
        // Exact equality is right here: both ways must arrive at the same granule and divide it by
        // the same rate.
        EXPECT_EQ(clip->length(), engine::readOggInfo(bytes).length);
        EXPECT_EQ(clip->sampleRate(), 22050);
    }
    std::filesystem::remove(file);
}

TEST(AudioClipTest, ResourcesLoadClipsByPathAndFoldersSortedByName) {
    TestWorld tw(audioRoot());
    engine::installAudio(tw.world());
    auto tone = tw->resources().load<AudioClip>("Sound/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->resourcePath(), "Sound/tone");
    // The two lengths differ, 0.1 s and 0.2 s, so they show the order as well as the content.
    auto blips = tw->resources().loadAll<AudioClip>("Sound/blip");
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_EQ(blips[0]->name(), "a");
    EXPECT_NEAR(blips[0]->length(), 0.1, 1e-6);
    EXPECT_NEAR(blips[1]->length(), 0.2, 1e-6);
    EXPECT_TRUE(tw.errors().empty());
}

TEST(AudioClipTest, ABrokenFileIsALoggedErrorAndANullClip) {
    auto dir = std::filesystem::temp_directory_path() / "bladeband-audio-test";
    std::filesystem::create_directories(dir / "Sound");
    // The first twelve bytes look like a RIFF WAVE file; the four after them are too few for a
    // chunk header.
    std::ofstream(dir / "Sound" / "broken.wav", std::ios::binary) << "RIFF0000WAVEjunk";
    TestWorld tw(dir.string());
    engine::installAudio(tw.world());
    EXPECT_FALSE(tw->resources().load<AudioClip>("Sound/broken"));
    EXPECT_TRUE(tw.logged("broken.wav"));
    std::filesystem::remove_all(dir);
}
