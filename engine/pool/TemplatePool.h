#pragma once
// The instances of one template kept by an ObjectPool: idle ones (inactive, under the pool's store
// object) waiting to be spawned, and spawned ones (scene roots), oldest first. Instances are weak
// handles: one destroyed by anybody simply leaves the count.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/pool/PoolOptions.h"

namespace engine {

class GameObject;
class ObjectPool;
class Template;

class TemplatePool {
public:
    // Where a spawn puts its instance; none means the template's own placement.
    struct Placement {
        Vec3 position{};
        Quat rotation{};
    };

    TemplatePool(ObjectPool& owner, std::shared_ptr<const Template> prefab, const PoolOptions& options);

    const std::shared_ptr<const Template>& prefab() const { return prefab_; }
    const PoolOptions& options() const { return options_; }

    // Instances alive, spawned and idle together.
    int count();
    int spawnedCount();
    int idleCount();
    bool owns(const GameObject& instance) const;

    // Makes `amount` idle instances now. No hooks run for them until they are spawned.
    void preload(int amount);
    // An active instance; its creation and enable hooks have run when this returns, its start hook
    // runs before its first frame tick. Null only when the template cannot be instantiated (logged).
    GameObject* spawn(const std::optional<Placement>& at);
    // Takes a spawned instance back: deactivated and idle again (destroyed instead above the limit).
    bool despawn(GameObject& instance);
    // A destroyed instance of a pool with keepDestroyed: despawned; true for one idle already.
    bool keep(GameObject& instance);
    // One cull pass when it is due.
    void cull(double now);

private:
    GameObject* make(const std::optional<Placement>& at, GameObject* parent);
    void reuse(GameObject& instance, const std::optional<Placement>& at);
    void prune();
    int liveCount();
    // Off the spawned list; false for an instance that is not on it.
    bool takeBack(GameObject& instance);
    bool overLimit();
    void makeIdle(GameObject& instance);

    ObjectPool& owner_;
    std::shared_ptr<const Template> prefab_;
    PoolOptions options_;
    std::vector<Handle<GameObject>> spawned_;
    std::vector<Handle<GameObject>> idle_;
    // The template's own placement, learnt from the first instance made without one.
    std::optional<Placement> own_;
    Vec3 scale_{1, 1, 1};
    size_t pruneAt_ = 64;
    double nextCull_ = 0;
    bool warnedLimit_ = false;
};

} // namespace engine
