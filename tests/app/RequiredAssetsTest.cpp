// Every resource path the game loads resolves to an asset of the right kind, and the files are what
// their extension says (a truncated PNG or a WAV without its header fails here, not in a player's hands).
// The lists live in tests/data/required-assets/*.txt, one "KIND PATH" a line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Json.h"

namespace fs = std::filesystem;

namespace {

// Each list row becomes a `Required`, its kind picks the extensions to look for, and each file
// found goes through `checkFile`, where an empty string means a pass. An unknown kind, a missing
// folder or an absence of rows ends the first test at once, while a missing or malformed file is
// recorded and the loop goes on. The second test is independent of the lists and adds up file
// sizes.
const fs::path kResources = fs::path(BLADEBAND_ASSETS_DIR) / "resources";

// Cutting the buffer to `gcount` makes a short file give a short string and an unopenable one an
// empty string, so the callers' comparisons fail without a separate error path.
std::string head(const fs::path& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Empty when the file is a well-formed asset of its extension, else why not.
std::string checkFile(const fs::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".png") {
        if (head(file, 8) != "\x89PNG\r\n\x1a\n")
            return "not a PNG";
        // `replace_extension` edits in place, hence the copy: `hero.png` looks for `hero.json`
        // beside it. The side file is optional.
        fs::path side = file;
        side.replace_extension(".json");
        if (fs::exists(side)) {
            std::ifstream in(side);
            std::stringstream s;
            s << in.rdbuf();
            try {
                engine::parseJson(s.str(), side.string());
            } catch (const std::exception& e) {
                return std::string("bad side file: ") + e.what();
            }
        }
        return "";
    }
    if (ext == ".wav") {
        std::string h = head(file, 12);
        // The size test must come first, because `substr(8, 4)` throws on fewer than 8 bytes.
        // Bytes 4 to 7 hold the RIFF length and are skipped.
        return h.size() == 12 && h.substr(0, 4) == "RIFF" && h.substr(8, 4) == "WAVE" ? "" : "not a WAV";
    }
    if (ext == ".ogg")
        return head(file, 4) == "OggS" ? "" : "not an OGG";
    if (ext == ".json") {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        try {
            engine::parseJson(s.str(), file.string());
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return fs::file_size(file) > 0 ? "" : "empty";
}

// Order matters for single assets: the first extension that exists wins, so `.ogg` is taken before
// `.wav`.
std::vector<std::string> extensionsOf(const std::string& kind) {
    if (kind == "sprite" || kind == "sprite-folder")
        return {".png"};
    if (kind == "audio" || kind == "audio-folder")
        return {".ogg", ".wav"};
    if (kind == "text" || kind == "template")
        return {".json", ".xml", ".txt"};
    return {};
}

struct Required {
    std::string list, kind, path;
};

std::vector<Required> readLists() {
    std::vector<Required> out;
    fs::path dir = fs::path(BLADEBAND_TEST_DATA) / "required-assets";
    // Iterating a missing directory would throw; the empty result fails the caller's assertion
    // with a clear message instead.
    if (!fs::is_directory(dir))
        return out;
    std::vector<fs::path> lists;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".txt")
            lists.push_back(e.path());
    // Directory order is unspecified, so sorting keeps failures in the same order from run to run.
    std::sort(lists.begin(), lists.end());
    for (auto& list : lists) {
        std::ifstream in(list);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            Required r{list.filename().string(), "", ""};
            // Splitting on whitespace means a path cannot contain a space. A one-word line leaves
            // `path` empty.
            words >> r.kind >> r.path;
            out.push_back(r);
        }
    }
    return out;
}

TEST(RequiredAssetsTest, EveryPathTheGameLoadsResolvesToAWellFormedAssetOfItsKind) {
    auto required = readLists();
    ASSERT_FALSE(required.empty()) << "no lists under tests/data/required-assets";
    for (auto& r : required) {
        SCOPED_TRACE(r.list + ": " + r.kind + " " + r.path);
        auto exts = extensionsOf(r.kind);
        ASSERT_FALSE(exts.empty()) << "unknown kind";
        bool folder = r.kind.ends_with("-folder");
        std::vector<fs::path> files;
        if (folder) {
            fs::path dir = kResources / r.path;
            ASSERT_TRUE(fs::is_directory(dir)) << "no folder";
            // Only direct children count, and extensions match case-sensitively.
            for (auto& e : fs::directory_iterator(dir))
                if (std::find(exts.begin(), exts.end(), e.path().extension().string()) != exts.end())
                    files.push_back(e.path());
            EXPECT_FALSE(files.empty()) << "the folder holds no asset of this kind";
        } else {
            // The extension is appended, so list paths carry none: `a/b` tries `a/b.ogg`, then
            // `a/b.wav`.
            for (auto& ext : exts)
                if (fs::is_regular_file(kResources / (r.path + ext))) {
                    files.push_back(kResources / (r.path + ext));
                    break;
                }
            EXPECT_FALSE(files.empty()) << "missing";
        }
        for (auto& f : files)
            EXPECT_EQ(checkFile(f), "") << f;
    }
}

TEST(RequiredAssetsTest, TheWholeAssetsFolderStaysUnderFortyMegabytes) {
    uintmax_t total = 0;
    for (auto& e : fs::recursive_directory_iterator(BLADEBAND_ASSETS_DIR))
        if (e.is_regular_file())
            total += e.file_size();
    // The limit is 41,943,040 bytes, and a total of exactly that fails.
    EXPECT_LT(total, 40u * 1024 * 1024);
}

} // namespace
