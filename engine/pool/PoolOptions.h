#pragma once
// How one template's instances are kept by an ObjectPool. The defaults make a plain pool: nothing made
// ahead, no limit, no culling.

namespace engine {

struct PoolOptions {
    // Instances made at registration, inactive, ready to be spawned.
    int preloadAmount = 0;
    // Whether the pool keeps at most limitAmount instances (spawned and idle together). Reaching the
    // limit never makes a spawn fail: the oldest spawned instance is reused when recycleOldest is on,
    // otherwise an extra instance is made (and a warning logged once).
    bool limitInstances = false;
    int limitAmount = 100;
    bool recycleOldest = false;
    // Culling destroys idle instances beyond cullAbove, at most cullMaxPerPass every cullDelay seconds
    // of game time.
    bool cullDespawned = false;
    int cullAbove = 10;
    float cullDelay = 5;
    int cullMaxPerPass = 5;
    // Whether an instance that destroys itself (World::destroy) is handed back instead, at the end of
    // its frame, as despawn() would: for short effects that end themselves and start afresh in their
    // enable hooks, so that a bout builds each of them once rather than on every spawn.
    bool keepDestroyed = false;
};

} // namespace engine
