#pragma once
// File helpers for what the game keeps on the device.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file atomically: a temporary file in the same folder is written, flushed to disk
// and renamed over the target, so a crash or a full disk never leaves a half-written file. The folder
// is created when missing. Throws std::runtime_error naming the path on failure; the target is then
// unchanged.
void writeFileAtomic(const std::filesystem::path& path, std::string_view contents);

} // namespace engine
