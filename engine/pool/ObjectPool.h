#pragma once
// A pool of template instances on a scene object: templates are registered with their options
// (PoolOptions), then spawn() hands out active instances at a position and rotation, reusing idle
// ones made ahead. Spawned instances are scene roots; they end by destroying themselves (World::destroy),
// which removes them from the count, or come back with despawn(). Spawning a registered template never
// fails while the template itself can be instantiated.
//
// In data:  { "type": "ObjectPool", "templates": ["Prefabs/spark"], "preloadAmount": 4 }
// registers those templates when the pool wakes, each with preloadAmount made ahead.

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectKeeper.h"
#include "engine/pool/PoolOptions.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace engine {

class ObjectPool : public Component, public ObjectKeeper {
public:
    ObjectPool();
    ~ObjectPool() override;

    // Registers a template; registering it again keeps the first registration and its options.
    // Null (logged) for a null template.
    TemplatePool* add(const std::shared_ptr<const Template>& prefab, const PoolOptions& options = {});
    TemplatePool* find(const Template& prefab) const;
    bool isRegistered(const Template& prefab) const { return find(prefab) != nullptr; }
    size_t poolCount() const { return pools_.size(); }

    // An active instance at the template's own placement, or at a position with a rotation (the
    // identity when none is given). A template nobody registered is registered with default options.
    GameObject* spawn(const std::shared_ptr<const Template>& prefab);
    GameObject* spawn(const std::shared_ptr<const Template>& prefab, Vec3 position,
                      Quat rotation = Quat::identity());
    // Returns a spawned instance to its pool; false (logged) for an object this pool did not spawn.
    bool despawn(GameObject& instance);
    // An instance of a template registered with keepDestroyed, destroyed by somebody: handed back.
    bool keep(GameObject& instance) override;
    // Instances of a template alive (spawned and idle); 0 for a template not registered.
    int count(const Template& prefab) const;

    // The inactive child that holds idle instances.
    GameObject& store();

    void awake() override;
    void update() override;

    static void reflect(TypeBuilder<ObjectPool>& t) {
        t.field("templates", &ObjectPool::templates_);
        t.field("preloadAmount", &ObjectPool::preloadAmount_);
    }

private:
    GameObject* spawnAt(const std::shared_ptr<const Template>& prefab,
                        const std::optional<TemplatePool::Placement>& at);

    std::vector<std::shared_ptr<const Template>> templates_;
    int preloadAmount_ = 0;
    std::vector<std::unique_ptr<TemplatePool>> pools_;
    Handle<GameObject> store_;
};

} // namespace engine
