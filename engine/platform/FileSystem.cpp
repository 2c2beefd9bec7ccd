#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

static std::runtime_error fileError(const std::string& what, const std::filesystem::path& path, int err) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(err));
}

std::filesystem::path linkTarget(const std::filesystem::path& path) {
    // Links to links are followed as the system does, up to its own limit of 40.
    constexpr int kMaxLinks = 40;
    std::filesystem::path at = path;
    for (int links = 0;; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)))
            return at;
        if (links == kMaxLinks)
            throw fileError("cannot write", path, ELOOP);
        std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec)
            throw fileError("cannot follow the link", at, ec.value());
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
}

// Whether the file already holds exactly these bytes. A file that cannot be read as a whole counts
// as different, so it is written.
static bool holdsAlready(const std::filesystem::path& path, std::string_view contents) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<size_t>(info.st_size) == contents.size();
    // Read in slices so a large file is compared without holding a second copy of it.
    char slice[4096];
    for (size_t at = 0; same && at < contents.size();) {
        size_t want = std::min(sizeof slice, contents.size() - at);
        ssize_t n = ::pread(fd, slice, want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memcmp(slice, contents.data() + at, static_cast<size_t>(n)) != 0)
            same = false;
        else
            at += static_cast<size_t>(n);
    }
    ::close(fd);
    return same;
}

void writeFileAtomic(const std::filesystem::path& link, std::string_view contents) {
    // A link is written through: the file it names is replaced and the link stays a link.
    const std::filesystem::path path = linkTarget(link);
    // A file that already says this is left alone: its bytes were flushed when they were written,
    // and a flush costs milliseconds (most of a headless bout's end) and wears a phone's flash for
    // nothing. The end of a bout saves the level table whether or not a grade changed.
    if (holdsAlready(path, contents))
        return;
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::string name = path.string() + ".tmp.XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        throw fileError("cannot write", name, errno);
    std::filesystem::path temp = name;
    // mkostemp makes the file private to the user; a kept file is as readable as any other.
    ::fchmod(fd, 0644);
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw fileError("cannot write", temp, err);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        throw fileError("cannot flush", temp, err);
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw fileError("cannot replace", path, err);
    }
}

void removeStaleTemporaries(const std::filesystem::path& link) {
    std::filesystem::path path;
    try {
        path = linkTarget(link);
    } catch (const std::exception&) {
        return; // a write through the link fails anyway, and says why
    }
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '.'))
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace engine
