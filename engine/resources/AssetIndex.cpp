/*
 * Keeps a sorted list of relative file paths without duplicates and answers from it whether a file
 * or folder exists. The list comes from index text or from walking a disk folder, and both end in
 * the constructor that puts it in order. The lookups are binary searches relying on that order, in
 * which the files below one folder stand together because they share a prefix.
 */
#include "engine/resources/AssetIndex.h"

#include <algorithm>

#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Gives "xml/" for "xml" and "xml//" alike, and an empty prefix for the root. The closing slash
// keeps "xml" from matching "xmlOld/a.xml".
std::string folderPrefix(std::string_view folder) {
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (!prefix.empty())
        prefix += '/';
    return prefix;
}

// Characters the build's generator cannot carry (JSON escapes, CMake's list separator); asset names
// never need them.
bool plainName(std::string_view path) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
    // pass for control characters.
    return std::none_of(path.begin(), path.end(), [](char c) {
        return c == '"' || c == '\\' || c == ';' || static_cast<unsigned char>(c) < 0x20;
    });
}

} // namespace

AssetIndex::AssetIndex(std::vector<std::string> files) : files_(std::move(files)) {
    // The build writes the index sorted: looking costs one pass, sorting again many more.
    if (!std::is_sorted(files_.begin(), files_.end()))
        std::sort(files_.begin(), files_.end());
    // unique drops only neighbouring duplicates, so this must follow the sort.
    files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
}

AssetIndex AssetIndex::parse(std::string_view text, const std::string& source) {
    Value doc;
    try {
        doc = parseJson(text, source);
    } catch (const std::exception& e) {
        throw ResourceError(std::string("broken asset index: ") + e.what());
    }
    const Value* files = doc.find("files");
    if (!files || !files->isArray())
        throw ResourceError("broken asset index " + source + ": no \"files\" list");
    std::vector<std::string> out;
    for (size_t i = 0; i < files->asArray().size(); ++i) {
        const Value& entry = files->asArray()[i];
        if (!entry.isString() || entry.asString().empty() || entry.asString().front() == '/')
            throw ResourceError("broken asset index " + source + ": entry " + std::to_string(i) +
                                " is not a relative file path");
        out.push_back(entry.asString());
    }
    return AssetIndex(std::move(out));
}

bool AssetIndex::packaged(std::string_view relativePath) {
    size_t start = 0;
    // With <= an empty path, or one ending in a slash, still yields a last empty part, which is
    // refused.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        bool last = end == std::string_view::npos;
        std::string_view part = relativePath.substr(start, last ? std::string_view::npos : end - start);
        if (part.empty() || part.front() == '.' || part.back() == '~')
            return false;
        // A leading underscore rules out folders only: "_old/a.png" is left out, "ui/_a.png" is
        // kept.
        if (!last && part.front() == '_')
            return false;
        if (last)
            break;
        start = end + 1;
    }
    return true;
}

AssetIndex AssetIndex::scan(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        std::string rel = it->path().lexically_relative(root).generic_string();
        // Only the root's own index is skipped, not "Scenes/index.json". Files the packager drops
        // go before the name check, so their odd names raise no error.
        if (rel == kFileName || !packaged(rel))
            continue;
        if (!plainName(rel))
            throw ResourceError("asset file name with a quote, backslash, semicolon or control character: " +
                                rel);
        files.push_back(std::move(rel));
    }
    // A failed step ends the loop just as the last file does; without this check a partial list
    // would pass for a whole one.
    if (ec)
        throw ResourceError("cannot list " + root.string() + ": " + ec.message());
    return AssetIndex(std::move(files));
}

bool AssetIndex::contains(std::string_view file) const {
    return std::binary_search(files_.begin(), files_.end(), file, std::less<>());
}

bool AssetIndex::hasFolder(std::string_view folder) const {
    std::string prefix = folderPrefix(folder);
    if (prefix.empty())
        return !files_.empty();
    // Paths starting with the prefix begin right at its sorted position, so one entry settles the
    // answer.
    auto it = std::lower_bound(files_.begin(), files_.end(), prefix);
    return it != files_.end() && it->compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> AssetIndex::filesIn(std::string_view folder) const {
    std::string prefix = folderPrefix(folder);
    std::vector<std::string> out;
    for (auto it = std::lower_bound(files_.begin(), files_.end(), prefix);
         it != files_.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
        // A further slash means a deeper folder: for "xml", "xml/a.xml" is taken and
        // "xml/old/b.xml" is not.
        if (it->find('/', prefix.size()) == std::string::npos)
            out.push_back(*it);
    }
    return out;
}

// Paths are written without escaping, which suits lists from scan because it refuses names that
// would need it.
std::string AssetIndex::toJson() const {
    std::string out = "{\n  \"files\": [";
    for (size_t i = 0; i < files_.size(); ++i)
        out += (i ? ",\n    \"" : "\n    \"") + files_[i] + "\"";
    out += files_.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace engine
