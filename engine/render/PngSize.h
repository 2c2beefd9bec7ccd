#pragma once
// The size of a PNG picture read from its header (the IHDR chunk), without decoding it: headless
// runs and tests know every sprite's geometry, and only a back end that draws decodes pixels.

#include <filesystem>

#include "engine/resources/FileReader.h"

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Reads the first bytes of the file through `files` (the world's reader for packaged pictures).
// Throws ResourceError naming the file when it cannot be read or is not a PNG.
PngSize readPngSize(const std::filesystem::path& file, const FileReader& files = StdFileReader{});

} // namespace engine
