#include "game/opponents/SpawnManager.h"

#include "engine/base/Log.h"

namespace game {

engine::PoolOptions SpawnManager::poolOptions() {
    engine::PoolOptions o;
    o.preloadAmount = 2;     // a spark or two ready before the first blow
    o.limitInstances = true; // the pool's own limit amount, as a budget: it never refuses a spawn
    o.recycleOldest = false; // a live effect is never yanked away to serve a new one
    o.cullDespawned = true;
    o.cullAbove = 10;
    o.cullDelay = 5;
    o.cullMaxPerPass = 5;
    return o;
}

void SpawnManager::awake() {
    share = this;
    publish();
    if (myPool)
        return;
    if (auto* own = getComponent<engine::ObjectPool>()) {
        myPool = own;
        return;
    }
    log().warn("SpawnManager on ", gameObject().path(), " has no pool set: using a pool of its own");
    myPool = &gameObject().addComponent<engine::ObjectPool>();
}

void SpawnManager::onDestroy() {
    if (share == this)
        share.reset();
    withdraw();
}

engine::ObjectPool* SpawnManager::pool() {
    if (!myPool)
        log().warn("SpawnManager on ", gameObject().path(), ": its pool is gone, nothing spawned");
    return myPool.get();
}

void SpawnManager::Init(const TemplateRef& o) {
    if (!o) {
        log().warn("SpawnManager.Init: no template given");
        return;
    }
    if (auto* p = pool(); p && !p->isRegistered(*o))
        p->add(o, poolOptions());
}

void SpawnManager::InitEffect(const TemplateRef& o) {
    if (!o) {
        log().warn("SpawnManager.InitEffect: no template given");
        return;
    }
    engine::PoolOptions options = poolOptions();
    options.keepDestroyed = true;
    if (auto* p = pool(); p && !p->isRegistered(*o))
        p->add(o, options);
}

engine::GameObject* SpawnManager::SpawnOne(const TemplateRef& prefab, engine::Vec3 pos, engine::Quat rot) {
    if (!prefab) {
        log().warn("SpawnManager.SpawnOne: no template given");
        return nullptr;
    }
    auto* p = pool();
    if (!p)
        return nullptr;
    // A template nobody registered still spawns, but with the fight's settings rather than the pool's.
    Init(prefab);
    return p->spawn(prefab, pos, rot);
}

engine::GameObject* SpawnManager::SpawnOne(const TemplateRef& prefab) {
    if (!prefab) {
        log().warn("SpawnManager.SpawnOne: no template given");
        return nullptr;
    }
    auto* p = pool();
    if (!p)
        return nullptr;
    Init(prefab);
    return p->spawn(prefab);
}

} // namespace game
