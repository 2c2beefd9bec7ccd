#include "engine/resources/FileReader.h"

#include <algorithm>
#include <fstream>

#include "engine/resources/Resources.h"

namespace engine {

std::string tooLargeMessage(const std::string& file, int64_t maxBytes) {
    return file + " is larger than the " + std::to_string(maxBytes) + " bytes it may have";
}

std::string FileReader::readAll(const std::string& file, int64_t maxBytes) const {
    std::optional<int64_t> bytes = size(file);
    if (!bytes)
        throw ResourceError("cannot read " + file);
    if (*bytes > maxBytes)
        throw ResourceError(tooLargeMessage(file, maxBytes));
    return read(file, 0, *bytes);
}

namespace {
// The size of an open stream, or nothing when it is no file: a folder opens on Linux and reports
// any size, but gives no first byte.
std::optional<int64_t> streamSize(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    if (!in || end < 0)
        return std::nullopt;
    in.seekg(0);
    if (end > 0 && in.peek() == std::ifstream::traits_type::eof())
        return std::nullopt;
    in.clear();
    return static_cast<int64_t>(end);
}
} // namespace

std::optional<int64_t> StdFileReader::size(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return streamSize(in);
}

std::string StdFileReader::readAll(const std::string& file, int64_t maxBytes) const {
    std::ifstream in(file, std::ios::binary);
    std::optional<int64_t> known = in ? streamSize(in) : std::nullopt;
    if (!known)
        throw ResourceError("cannot read " + file);
    if (*known > maxBytes)
        throw ResourceError(tooLargeMessage(file, maxBytes));
    std::string bytes(static_cast<size_t>(*known), '\0');
    in.read(bytes.data(), *known);
    if (in.gcount() != *known)
        throw ResourceError("cannot read " + file + " to the end (" + std::to_string(in.gcount()) + " of " +
                            std::to_string(*known) + " bytes)");
    return bytes;
}

std::string StdFileReader::read(const std::string& file, int64_t offset, int64_t count) const {
    if (offset < 0 || count < 0)
        throw ResourceError("bad read range in " + file);
    std::ifstream in(file, std::ios::binary);
    std::optional<int64_t> known = in ? streamSize(in) : std::nullopt;
    if (!known)
        throw ResourceError("cannot read " + file);
    int64_t end = *known;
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
