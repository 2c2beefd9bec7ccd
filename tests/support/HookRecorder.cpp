/*
 * Journals hooks as "label:hook" lines in one process-wide list, so order can be compared across
 * recorders.
 */
#include "support/HookRecorder.h"

namespace testing_support {

Journal& sharedJournal() {
    static Journal journal;
    return journal;
}

void HookRecorder::awake() {
    note("awake");
    if (spawnOnAwake) {
        engine::GameObject* spawned = spawnOnAwake->instantiate(world());
        sharedJournal().add(label + ":spawned " + (spawned ? spawned->name() : std::string("nothing")));
    }
}

void HookRecorder::update() {
    if (updates == 0)
        note("firstUpdate");
    // Counted before the throw, so a failing first update isn't journaled as first again.
    ++updates;
    if (throwInUpdate)
        throw std::runtime_error("boom in update");
}

} // namespace testing_support
