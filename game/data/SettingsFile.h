#pragma once
// The player's settings on the device: one file, "<data dir>/settings.xml", of key and value rows.
//
//   <Settings>
//     <Setting key="musicVolume" value="80"/>
//     <Setting key="key.attack" value="J"/>
//   </Settings>
//
// It is kept the way the level table is: every read and write holds the advisory lock
// "settings.xml.lock", a write is a read-modify-write that changes only the keys it is given (a
// second game's other settings and keys this game does not know, from a newer game, are kept) and
// replaces the file atomically (a temporary file of its own, flushed, renamed), so a kill or a full
// disk leaves the old file whole. A file that does not parse, or is not a settings file, is set aside
// as "settings.xml.damaged" (".damaged.1", ...) with one logged warning, and reads as no rows: the
// game then plays on its defaults.

#include <chrono>
#include <map>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace game {

class SettingsFile {
public:
    using Values = std::map<std::string, std::string>;

    SettingsFile() = delete;

    // "<data dir>/settings.xml".
    static std::string Path(engine::World& world);
    // Every row of the file; none when it is missing, damaged or cannot be read (logged).
    static Values Read(engine::World& world);
    // Sets the given keys (adding rows as needed) and saves; false (logged) when nothing was saved.
    static bool Write(engine::World& world, const Values& changes);

private:
    // A write holds the lock for milliseconds: two seconds of waiting means the other game is stuck.
    static constexpr std::chrono::milliseconds kLockWait{2000};
    // A settings file is a few kilobytes; one beyond 256 KiB is not one.
    static constexpr size_t kMaxBytes = size_t{256} << 10;

    // The rows of the file on disk; a damaged file is set aside (when `locked`) and reads as none.
    static Values load(engine::World& world, bool locked);
};

} // namespace game
