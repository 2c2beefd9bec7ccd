/*
 * Queues table changes that met a busy lock and tries them again until they are saved or have
 * failed. add appends to one ordered list and tries at once; earlyUpdate and sceneUnloading repeat
 * that try without waiting, and flushAtExit makes the last one with a wait. They all go through
 * flush, which hands each table's changes to XmlManager::saveChanges as one batch and drops them
 * unless the answer is Busy.
 */
#include "game/data/PendingTableWrites.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/core/World.h"
#include "game/data/XmlManager.h"

namespace game {

PendingTableWrites& PendingTableWrites::of(engine::World& world) {
    if (auto* pending = world.system<PendingTableWrites>())
        return *pending;
    return world.addSystem<PendingTableWrites>(world);
}

PendingTableWrites* PendingTableWrites::find(engine::World& world) {
    return world.system<PendingTableWrites>();
}

void PendingTableWrites::flushAtExit(engine::World& world) {
    PendingTableWrites* pending = find(world);
    if (!pending || pending->changes_.empty())
        return;
    pending->flush(XmlManager::kLockWait.count());
    // What is left after the flush met a busy lock; changes that failed for another reason are
    // already gone from the list.
    for (const Change& c : pending->changes_)
        world.log().error("the table copy ", XmlManager::CopyPath(world, c.table),
                          " stayed locked by another game to the end; ", c.describe(), " is not saved");
    pending->changes_.clear();
}

void PendingTableWrites::add(Change change) {
    // Asked before the push, or the new change itself would make its table look as if it had been
    // waiting.
    const bool waitedBefore = !waiting(change.table).empty();
    changes_.push_back(std::move(change));
    const Change& added = changes_.back();
    // Copied now because flush may erase from changes_, which would leave `added` dangling.
    const std::string table = added.table;
    const std::string what = added.describe();
    flush(0);
    if (waiting(table).empty())
        return;
    // Said once a wait, not once a change: a bout's result writes several.
    if (!waitedBefore)
        world_.log().warn("the table copy ", XmlManager::CopyPath(world_, table),
                          " is locked by another game; ", what, " is kept and saved once it is free");
}

std::vector<const PendingTableWrites::Change*> PendingTableWrites::waiting(const std::string& table) const {
    std::vector<const Change*> out;
    for (const Change& c : changes_)
        if (c.table == table)
            out.push_back(&c);
    return out;
}

void PendingTableWrites::earlyUpdate() {
    // The counter moves only while something waits and is not set back between waits, so a new
    // wait gets its first retry after 1 to 30 frames: at 29 the next frame makes 30 and tries.
    if (changes_.empty() || ++frames_ % kRetryFrames != 0)
        return;
    flush(0);
}

void PendingTableWrites::sceneUnloading(engine::Scene&) {
    if (!changes_.empty())
        flush(0);
}

void PendingTableWrites::flush(int64_t waitMs) {
    // Collected first, since the loop below erases from changes_; the set gives each table one try
    // however many changes it has.
    std::set<std::string> tables;
    for (const Change& c : changes_)
        tables.insert(c.table);
    for (const std::string& table : tables) {
        std::vector<Change> mine;
        for (const Change& c : changes_)
            if (c.table == table)
                mine.push_back(c);
        XmlManager::Flush result =
            XmlManager::saveChanges(world_, table, mine, std::chrono::milliseconds(waitMs));
        if (result == XmlManager::Flush::Busy) {
            // Marked in changes_ and not in the copy `mine`, so that a later flush can tell which
            // changes had to wait.
            for (Change& c : changes_)
                c.waited |= c.table == table;
            continue;
        }
        // Saved, or failed for good (logged with each change): either way they wait no more.
        std::erase_if(changes_, [&](const Change& c) { return c.table == table; });
        // Counted in the copy, as the originals are erased by now. A change saved at its first try
        // has `waited` false, so ordinary writes log nothing here.
        const auto waited = std::count_if(mine.begin(), mine.end(), [](const Change& c) { return c.waited; });
        if (result == XmlManager::Flush::Saved && waited > 0)
            world_.log().info("the table copy ", XmlManager::CopyPath(world_, table), ": ", waited,
                              waited == 1 ? " change" : " changes", " that waited for the lock saved");
    }
}

} // namespace game
