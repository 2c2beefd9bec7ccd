#pragma once
// The list of every file under a resource root, made by the build (cmake/AssetIndex.cmake writes
// <root>/index.json) and shipped beside the assets. Inside an APK there is no folder to look into, so
// whether a resource exists and what a folder holds are answered from this list, on every platform.
//
//   {
//     "files": [
//       "Scenes/build.json",
//       "xml/HeroInfo.xml"
//     ]
//   }
//
// Paths are relative to the root, '/'-separated, sorted by byte order, without the index itself.
// Files Android's packager leaves out of an APK are left out here too: names starting with '.',
// names ending with '~', and folders whose name starts with '_'.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetIndex {
public:
    static constexpr const char* kFileName = "index.json";

    AssetIndex() = default;
    explicit AssetIndex(std::vector<std::string> files);

    // Reads index text; throws ResourceError naming `source` when it is not an index.
    static AssetIndex parse(std::string_view text, const std::string& source);
    // Lists a folder on disk the way the build does (for tests and tools).
    static AssetIndex scan(const std::filesystem::path& root);
    // Whether the packager keeps a file with this relative path.
    static bool packaged(std::string_view relativePath);

    const std::vector<std::string>& files() const { return files_; }
    bool contains(std::string_view file) const;
    // A folder exists when some file lies below it.
    bool hasFolder(std::string_view folder) const;
    // The files directly inside a folder ("" is the root), sorted.
    std::vector<std::string> filesIn(std::string_view folder) const;

    // The text the build writes, one path a line.
    std::string toJson() const;

    bool operator==(const AssetIndex&) const = default;

private:
    std::vector<std::string> files_;
};

} // namespace engine
