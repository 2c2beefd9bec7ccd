#pragma once
// Changes to a table copy that another game's lock kept from being saved. A write never waits for the
// lock (a frame must not stall); when another game holds it, the change is kept here, in order, reads
// of the copy see it at once, and it is saved when the lock is free: tried again every kRetryFrames
// frames and at each scene switch without waiting, and once more at the game's end waiting up to
// XmlManager's lock wait (flushAtExit). Only a change that still cannot be saved then is lost, with an
// error naming it.
//
//   XmlManager::SetXml(world, "LevelLock", "/Infos/Info", 2, "unLock", "1"); // kept if the lock is busy
//   ... frames go on; the unlock is saved the first frame the lock is free
//   PendingTableWrites::flushAtExit(world);                                   // in the app, at the end

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace game {

class PendingTableWrites : public engine::System {
public:
    // One SetXml: in the rows `nodePath` selects (those whose `idName` is `id`, or all), key = value.
    struct Change {
        std::string table;
        std::string nodePath;
        std::optional<std::string> idName;
        int id = 0;
        std::string key;
        std::string value;
        bool waited = false; // a try found the lock busy
        std::string describe() const { return key + " = " + value; }
    };

    // A retry every half second at 60 frames a second: a lock is held for one write (milliseconds),
    // so a change waits little longer than the other game's write, and a try costs microseconds.
    static constexpr int64_t kRetryFrames = 30;

    explicit PendingTableWrites(engine::World& world) : world_(world) {}

    // The world's changes in waiting, made on first use.
    static PendingTableWrites& of(engine::World& world);
    static PendingTableWrites* find(engine::World& world);
    // Tries once more, waiting for each lock up to XmlManager's wait, and reports what is still lost.
    static void flushAtExit(engine::World& world);

    // Saves the change after every change waiting before it; kept when the lock is busy.
    void add(Change change);
    // The changes waiting for `table`, oldest first (applied to what reads of it return).
    std::vector<const Change*> waiting(const std::string& table) const;
    size_t size() const { return changes_.size(); }

    void earlyUpdate() override;
    void sceneUnloading(engine::Scene&) override;

private:
    // Tries to save every waiting change, table by table; keeps those whose lock is busy.
    void flush(int64_t waitMs);

    engine::World& world_;
    std::vector<Change> changes_;
    int64_t frames_ = 0;
};

} // namespace game
