#include "engine/resources/FileReader.h"

#include <algorithm>
#include <fstream>

#include "engine/resources/Resources.h"

namespace engine {

std::string FileReader::readAll(const std::string& file) const {
    std::optional<int64_t> bytes = size(file);
    if (!bytes)
        throw ResourceError("cannot read " + file);
    return read(file, 0, *bytes);
}

std::optional<int64_t> StdFileReader::size(const std::string& file) const {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff end = in.tellg();
    if (end < 0)
        return std::nullopt; // a folder opens on some systems but has no end
    return static_cast<int64_t>(end);
}

std::string StdFileReader::read(const std::string& file, int64_t offset, int64_t count) const {
    if (offset < 0 || count < 0)
        throw ResourceError("bad read range in " + file);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        throw ResourceError("cannot read " + file);
    int64_t end = static_cast<int64_t>(in.tellg());
    if (end < 0)
        throw ResourceError("cannot read " + file);
    if (offset >= end)
        return {};
    count = std::min(count, end - offset);
    std::string bytes(static_cast<size_t>(count), '\0');
    in.seekg(offset);
    in.read(bytes.data(), count);
    if (in.gcount() != count)
        throw ResourceError("cannot read " + file + " to the end (" + std::to_string(in.gcount()) + " of " +
                            std::to_string(count) + " bytes)");
    return bytes;
}

} // namespace engine
