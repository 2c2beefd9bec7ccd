#pragma once
// JSON text to and from engine values: the one way every data file of the game is read (scenes,
// templates, animator graphs and clips, art manifests, sprite side files, input scripts).
//
// Reading is bounded. A file larger than `maxBytes` is refused before it is parsed (and read no
// further than that, so a device file that never ends stops at once), and a document nesting deeper
// than `maxDepth` is refused while it is parsed, before the deep part is built. The limits and their
// reasons are in docs/asset-formats.md.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class FileReader;

struct JsonLimits {
    // 4 MiB: the largest shipped data file (a scene) is about 20 KB.
    static constexpr size_t kDefaultMaxBytes = size_t{4} << 20;
    // 128 levels: the deepest shipped file nests 10 levels; a scene object and its children take two
    // levels per generation, so this leaves room for a hierarchy 60 objects deep.
    static constexpr int kDefaultMaxDepth = 128;

    size_t maxBytes = kDefaultMaxBytes;
    int maxDepth = kDefaultMaxDepth;
};

// Throws LoadError "<source>:<line>:<column>: at <JSON place>: <reason>" for malformed text, for
// text longer than the limit, for nesting deeper than the limit and for numbers out of range
// (1e400). Integers beyond the 64-bit signed range read as floating-point numbers.
Value parseJson(std::string_view text, const std::string& source, const JsonLimits& limits = {});

// Reads a packaged asset through the world's file reader (Resources::fileReader(): a folder on the
// desktop, the APK on Android) and parses it within the limits; a file larger than the limit is
// refused by its size, before anything is read. Throws ResourceError when the file cannot be read or
// is too large, LoadError as above.
Value readJsonFile(const FileReader& reader, const std::filesystem::path& file,
                   const JsonLimits& limits = {});
// The same for a file on disk that is not a packaged asset (an input script): read no further than
// the limit (readTextFile), so a device that never ends stops at once.
Value readJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});

std::string toJson(const Value& value, int indent = 2);

} // namespace engine
