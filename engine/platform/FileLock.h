#pragma once
// An advisory lock between processes (flock) on a lock file, held for as long as the object lives.
// Two games on one data directory take it around every read-modify-write of a file they share, so
// neither writes over what the other has just saved.
//
//   engine::FileLock lock(dir / "LevelLock.xml.lock", std::chrono::seconds(2));
//   if (!lock.locked()) { log(lock.error()); return; }
//
// The lock file is a file of its own beside the guarded one, never replaced: a lock on a file that an
// atomic write renames over would guard the old file, not the new one.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

class FileLock {
public:
    // Waits up to `wait` for the lock (the lock file is made when missing).
    FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True once the lock is held, and also where the file system has no locks at all (some network
    // and FUSE mounts): a game there still saves, unguarded, rather than never (see unsupported()).
    bool locked() const { return fd_ >= 0; }
    bool unsupported() const { return unsupported_; }
    // Why the lock was not taken, naming the lock file; empty when it was.
    const std::string& error() const { return error_; }
    // True when another holder kept it for the whole wait (rather than the file being unusable).
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    bool unsupported_ = false;
    std::string error_;
};

} // namespace engine
