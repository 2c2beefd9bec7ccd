#pragma once
// File helpers of the table store. Failures throw std::runtime_error naming the path.

#include <string>

namespace game {

class IOUntility {
public:
    // Creates the directory (with its parents) when it does not exist.
    static void CreateFolder(const std::string& path);
    // Writes `content` as the whole text of the file, creating its folder first. The old file is
    // replaced atomically (a temporary file beside it, flushed, then renamed over it), so a crash or a
    // full disk leaves either the old text or the new one, never none or half.
    static void CreateFile(const std::string& filePath, const std::string& content);
    static bool isFileExists(const std::string& path);
    // Deletes the file when it exists.
    static void DeleteFile(const std::string& fileName);
};

} // namespace game
