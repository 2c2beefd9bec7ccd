#include "engine/resources/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

FileReader::Head FileReader::readHead(const std::string& file, int64_t count) const {
    std::optional<int64_t> bytes = size(file);
    if (!bytes)
        throw ResourceError("cannot read " + file);
    return {read(file, 0, count), *bytes};
}

namespace {
// A file opened for reading, closed on every way out. Plain system calls rather than a stream: a
// fight's load reads some three hundred files, and a stream asked for its size seeks three times and
// reads a byte ahead for each, calls that the sandboxes a phone or a CI machine runs in make dear
// (they were most of a headless start's time in the kernel).
class OpenFile {
public:
    explicit OpenFile(const std::string& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The size in bytes, or nothing when it did not open or is a folder (a folder opens on Linux).
    std::optional<int64_t> size() const {
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))
            return std::nullopt;
        return static_cast<int64_t>(st.st_size);
    }
    // Up to `count` bytes from `offset` into `into`; how many came (fewer only at the end), -1 on error.
    int64_t readAt(char* into, int64_t offset, int64_t count) const {
        int64_t got = 0;
        while (got < count) {
            ssize_t n = ::pread(fd_, into + got, static_cast<size_t>(count - got), offset + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            got += n;
        }
        return got;
    }

private:
    int fd_;
};

std::string readRange(const OpenFile& in, const std::string& file, int64_t offset, int64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    int64_t got = in.readAt(bytes.data(), offset, count);
    if (got != count)
        throw ResourceError("cannot read " + file + " to the end (" +
                            std::to_string(std::max<int64_t>(got, 0)) + " of " + std::to_string(count) +
                            " bytes)");
    return bytes;
}
} // namespace

std::optional<int64_t> StdFileReader::size(const std::string& file) const {
    return OpenFile(file).size();
}

std::string StdFileReader::readAll(const std::string& file, int64_t maxBytes) const {
    OpenFile in(file);
    std::optional<int64_t> known = in.size();
    if (!known)
        throw ResourceError("cannot read " + file);
    if (*known > maxBytes)
        throw ResourceError(tooLargeMessage(file, maxBytes));
    return readRange(in, file, 0, *known);
}

std::string StdFileReader::read(const std::string& file, int64_t offset, int64_t count) const {
    if (offset < 0 || count < 0)
        throw ResourceError("bad read range in " + file);
    OpenFile in(file);
    std::optional<int64_t> known = in.size();
    if (!known)
        throw ResourceError("cannot read " + file);
    int64_t end = *known;
    if (offset >= end)
        return {};
    return readRange(in, file, offset, std::min(count, end - offset));
}

FileReader::Head StdFileReader::readHead(const std::string& file, int64_t count) const {
    if (count < 0)
        throw ResourceError("bad read range in " + file);
    OpenFile in(file);
    std::optional<int64_t> known = in.size();
    if (!known)
        throw ResourceError("cannot read " + file);
    return {readRange(in, file, 0, std::min(count, *known)), *known};
}

} // namespace engine
