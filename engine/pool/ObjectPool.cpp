/*
 * Keeps one TemplatePool per template, told apart by address, and routes each call to the right
 * one. Spawning looks the pool up by template and registers it on first use, while despawn and
 * keep offer the instance to each pool in turn until one accepts it. Idle instances share one
 * inactive child object, and update passes the game time to the pools for culling.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

ObjectPool::ObjectPool() = default;
ObjectPool::~ObjectPool() = default;

GameObject& ObjectPool::store() {
    // The handle may be empty or its object already destroyed; either way a new child is made and
    // remembered.
    if (GameObject* s = store_.get(); s && !s->isDestroyed())
        return *s;
    GameObject& s = world().createObject("Idle", &gameObject());
    s.setActive(false);
    store_ = Handle<GameObject>(&s);
    return s;
}

TemplatePool* ObjectPool::find(const Template& prefab) const {
    for (auto& p : pools_)
        if (p->prefab().get() == &prefab)
            return p.get();
    return nullptr;
}

TemplatePool* ObjectPool::add(const std::shared_ptr<const Template>& prefab, const PoolOptions& options) {
    if (!prefab) {
        log().error("object pool on ", gameObject().path(), ": cannot register a missing template");
        return nullptr;
    }
    if (TemplatePool* existing = find(*prefab))
        return existing;
    // The pool joins the list before it preloads, so a lookup during preloading already finds it.
    pools_.push_back(std::make_unique<TemplatePool>(*this, prefab, options));
    TemplatePool* pool = pools_.back().get();
    pool->preload(pool->options().preloadAmount);
    return pool;
}

GameObject* ObjectPool::spawnAt(const std::shared_ptr<const Template>& prefab,
                                const std::optional<TemplatePool::Placement>& at) {
    if (!prefab) {
        log().error("object pool on ", gameObject().path(), ": cannot spawn a missing template");
        return nullptr;
    }
    TemplatePool* pool = find(*prefab);
    if (!pool)
        pool = add(prefab);
    // add returns null only for a null template, which was turned away above, so pool is set here.
    return pool->spawn(at);
}

GameObject* ObjectPool::spawn(const std::shared_ptr<const Template>& prefab) {
    return spawnAt(prefab, std::nullopt);
}

GameObject* ObjectPool::spawn(const std::shared_ptr<const Template>& prefab, Vec3 position, Quat rotation) {
    return spawnAt(prefab, TemplatePool::Placement{position, rotation});
}

bool ObjectPool::despawn(GameObject& instance) {
    for (auto& p : pools_)
        if (p->despawn(instance))
            return true;
    log().warn("object pool on ", gameObject().path(), ": ", instance.path(), " was not spawned by it");
    return false;
}

bool ObjectPool::keep(GameObject& instance) {
    for (auto& p : pools_)
        if (p->keep(instance))
            return true;
    return false;
}

int ObjectPool::count(const Template& prefab) const {
    TemplatePool* pool = find(prefab);
    return pool ? pool->count() : 0;
}

// A template listed twice is registered once, and a null entry is logged while the rest still
// register.
void ObjectPool::awake() {
    PoolOptions options;
    options.preloadAmount = preloadAmount_;
    for (auto& t : templates_)
        add(t, options);
}

void ObjectPool::update() {
    double now = world().time().time();
    for (auto& p : pools_)
        p->cull(now);
}

} // namespace engine
