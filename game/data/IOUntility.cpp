/*
 * Wraps std::filesystem and the engine's atomic write so that a failed folder creation or deletion
 * surfaces as an exception. CreateFile goes through CreateFolder before it writes.
 */
#include "game/data/IOUntility.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/platform/FileSystem.h"

namespace fs = std::filesystem;

namespace game {

void IOUntility::CreateFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return;
    fs::create_directories(path, ec);
    if (ec)
        throw std::runtime_error("cannot create the folder " + path + ": " + ec.message());
}

void IOUntility::CreateFile(const std::string& filePath, const std::string& content) {
    // "data/a.xml" creates "data" first; a bare name, or one directly under "/", has no folder to
    // create.
    if (auto slash = filePath.rfind('/'); slash != std::string::npos && slash > 0)
        CreateFolder(filePath.substr(0, slash));
    engine::writeFileAtomic(filePath, content);
}

bool IOUntility::isFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void IOUntility::DeleteFile(const std::string& fileName) {
    std::error_code ec;
    if (!fs::is_regular_file(fileName, ec))
        return;
    // A file that vanished since the check makes remove return false with no error, which counts
    // as deleted.
    if (!fs::remove(fileName, ec) && ec)
        throw std::runtime_error("cannot delete " + fileName + ": " + ec.message());
}

} // namespace game
