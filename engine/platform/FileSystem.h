#pragma once
// File helpers for what the game keeps on the device.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file atomically: a temporary file in the same folder is written, flushed to disk
// and renamed over the target, so a crash or a full disk never leaves a half-written file. The folder
// is created when missing. Every write has a temporary file of its own ("<file>.tmp.XXXXXX"), so two
// processes writing the same file never write into each other's. Throws std::runtime_error naming the
// path on failure; the target is then unchanged. A symbolic link is written through: the file it
// names (after every link of a chain) is replaced beside itself, and the link stays. A file that
// already holds exactly these bytes is not written again (nor flushed, nor touched).
void writeFileAtomic(const std::filesystem::path& path, std::string_view contents);

// Where a path leads after every symbolic link on its last part is followed (the path itself when
// it is no link). Throws std::runtime_error naming the path for a loop of links.
std::filesystem::path linkTarget(const std::filesystem::path& path);

// Removes the temporary files that writes of `path` killed half way left behind. Call it only while no
// other write of the file can be running (under the file's lock), or it may take a live one.
void removeStaleTemporaries(const std::filesystem::path& path);

} // namespace engine
