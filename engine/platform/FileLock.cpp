#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {

// How often a busy lock is tried again: a holder keeps it for one table write (a millisecond or so,
// longer while the disk flushes), so a few milliseconds between tries cost nothing.
static constexpr std::chrono::milliseconds kRetry{5};

FileLock::FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait) {
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open the lock file " + lockFile.string() + ": " + std::strerror(errno);
        return;
    }
    // Polled rather than blocking, so a holder that hangs costs this process only the wait.
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) {
            fd_ = fd;
            unsupported_ = true;
            error_ = "the file system of " + lockFile.string() + " has no file locks";
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
            ::close(fd);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetry);
    }
    busy_ = true;
    error_ = "another game holds the lock " + lockFile.string() + " (waited " + std::to_string(wait.count()) +
             " ms)";
    ::close(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

} // namespace engine
