#include "engine/pool/TemplatePool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Template.h"

namespace engine {

TemplatePool::TemplatePool(ObjectPool& owner, std::shared_ptr<const Template> prefab,
                           const PoolOptions& options)
    : owner_(owner), prefab_(std::move(prefab)), options_(options) {
    options_.preloadAmount = std::max(0, options_.preloadAmount);
    options_.limitAmount = std::max(1, options_.limitAmount);
    options_.cullAbove = std::max(0, options_.cullAbove);
    options_.cullMaxPerPass = std::max(1, options_.cullMaxPerPass);
    options_.cullDelay = std::max(0.0f, options_.cullDelay);
    nextCull_ = owner_.world().time().time() + options_.cullDelay;
    spawned_.reserve(16);
    idle_.reserve(static_cast<size_t>(options_.preloadAmount));
}

void TemplatePool::prune() {
    auto gone = [](const Handle<GameObject>& h) { return !h || h->isDestroyed(); };
    std::erase_if(spawned_, gone);
    std::erase_if(idle_, gone);
    pruneAt_ = std::max<size_t>(64, 2 * spawned_.size());
}

int TemplatePool::liveCount() {
    // Handles of destroyed instances are dropped lazily; the exact count is needed only at the limit.
    if (spawned_.size() + idle_.size() >= static_cast<size_t>(options_.limitAmount))
        prune();
    return static_cast<int>(spawned_.size() + idle_.size());
}

int TemplatePool::count() {
    prune();
    return static_cast<int>(spawned_.size() + idle_.size());
}

int TemplatePool::spawnedCount() {
    prune();
    return static_cast<int>(spawned_.size());
}

int TemplatePool::idleCount() {
    prune();
    return static_cast<int>(idle_.size());
}

bool TemplatePool::owns(const GameObject& instance) const {
    auto is = [&](const Handle<GameObject>& h) { return h.get() == &instance; };
    return std::any_of(spawned_.begin(), spawned_.end(), is) || std::any_of(idle_.begin(), idle_.end(), is);
}

GameObject* TemplatePool::make(const std::optional<Placement>& at, GameObject* parent) {
    World& world = owner_.world();
    GameObject* o = at ? prefab_->instantiate(world, at->position, at->rotation, parent)
                       : prefab_->instantiate(world, parent);
    if (!o)
        return nullptr;
    scale_ = o->transform().localScale();
    if (options_.keepDestroyed)
        o->setKeeper(&owner_);
    if (!at && !own_)
        own_ = Placement{o->transform().localPosition(), o->transform().localRotation()};
    return o;
}

void TemplatePool::preload(int amount) {
    GameObject& store = owner_.store();
    for (int i = 0; i < amount; ++i) {
        // Made under the inactive store, so none of their hooks run yet.
        GameObject* o = make(std::nullopt, &store);
        if (!o)
            return;
        o->setActive(false);
        idle_.push_back(Handle<GameObject>(o));
    }
}

void TemplatePool::reuse(GameObject& instance, const std::optional<Placement>& at) {
    // Inactive while it moves, so that its enable hooks see it where it was spawned.
    instance.setActive(false);
    instance.setParent(nullptr, false);
    Transform& t = instance.transform();
    t.setLocalScale(scale_);
    if (at) {
        t.setLocalPosition(at->position);
        t.setLocalRotation(at->rotation);
    } else if (own_) {
        t.setLocalPosition(own_->position);
        t.setLocalRotation(own_->rotation);
    }
    instance.setActive(true);
}

GameObject* TemplatePool::spawn(const std::optional<Placement>& at) {
    if (spawned_.size() >= pruneAt_)
        prune();
    while (!idle_.empty()) {
        GameObject* o = idle_.back().get();
        idle_.pop_back();
        if (!o)
            continue;
        spawned_.push_back(Handle<GameObject>(o));
        reuse(*o, at);
        return o;
    }
    if (options_.limitInstances && liveCount() >= options_.limitAmount) {
        if (options_.recycleOldest && !spawned_.empty()) {
            // liveCount pruned the list: its front is the oldest instance alive.
            GameObject* oldest = spawned_.front().get();
            spawned_.erase(spawned_.begin());
            spawned_.push_back(Handle<GameObject>(oldest));
            reuse(*oldest, at);
            return oldest;
        }
        // Every spawn must yield an instance for as long as a bout lasts: the limit is a budget, not
        // a wall. Say so once, so that a template that needs a larger limit is noticed.
        if (!warnedLimit_) {
            warnedLimit_ = true;
            owner_.log().warn("object pool on ", owner_.gameObject().path(), ": \"", prefab_->source(),
                              "\" reached its limit of ", options_.limitAmount, " instances; spawning more");
        }
    }
    GameObject* o = make(at, nullptr);
    if (!o)
        return nullptr;
    spawned_.push_back(Handle<GameObject>(o));
    // A template saved inactive still spawns active.
    if (!o->activeSelf())
        o->setActive(true);
    return o;
}

bool TemplatePool::takeBack(GameObject& instance) {
    auto it = std::find_if(spawned_.begin(), spawned_.end(),
                           [&](const Handle<GameObject>& h) { return h.get() == &instance; });
    if (it == spawned_.end())
        return false;
    spawned_.erase(it);
    return true;
}

bool TemplatePool::overLimit() {
    return options_.limitInstances && liveCount() >= options_.limitAmount;
}

void TemplatePool::makeIdle(GameObject& instance) {
    instance.setActive(false);
    instance.setParent(&owner_.store(), false);
    idle_.push_back(Handle<GameObject>(&instance));
}

bool TemplatePool::despawn(GameObject& instance) {
    if (!takeBack(instance))
        return false;
    if (overLimit())
        owner_.world().destroy(&instance);
    else
        makeIdle(instance);
    return true;
}

bool TemplatePool::keep(GameObject& instance) {
    if (!options_.keepDestroyed)
        return false;
    auto is = [&](const Handle<GameObject>& h) { return h.get() == &instance; };
    if (std::any_of(idle_.begin(), idle_.end(), is))
        return true; // asked twice in one frame: it is idle already
    if (!takeBack(instance) || overLimit())
        return false; // not ours, or beyond the limit: it goes, as despawn would let it
    makeIdle(instance);
    return true;
}

void TemplatePool::cull(double now) {
    if (!options_.cullDespawned || now < nextCull_)
        return;
    nextCull_ = now + options_.cullDelay;
    prune();
    int surplus = static_cast<int>(idle_.size()) - options_.cullAbove;
    int n = std::min(surplus, options_.cullMaxPerPass);
    for (int i = 0; i < n; ++i)
        owner_.world().destroy(idle_[i].get());
    if (n > 0)
        idle_.erase(idle_.begin(), idle_.begin() + n);
}

} // namespace engine
