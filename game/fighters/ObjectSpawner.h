#pragma once
// What a fighter may ask of the fight's object pool without knowing who keeps it: register the
// templates it will spawn often, then ask for an instance at a place. The fight's `SpawnManager`
// implements it and publishes itself in `share` on creation.
//
// A returned instance is active and owned by its scene; callers that keep it past the current frame
// keep a weak handle. Spawning a registered template never runs dry during a bout; null comes back
// only for a template that cannot be loaded or instantiated (logged).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace game {

class ObjectSpawner : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    // The fight's spawner; reads null when the scene has none or once it is gone.
    static inline engine::Handle<ObjectSpawner> share;

    // Registers a template with the pool (instances made ahead); again for the same one changes nothing.
    virtual void Init(const TemplateRef& o) = 0;
    // Registers each template of the list, in order.
    void Init(const std::vector<TemplateRef>& objects);
    // Registers a short effect that ends itself and starts afresh when enabled (a hit spark): a
    // keeper may hand it back when it ends rather than build it anew for every blow. Plain Init by
    // default.
    virtual void InitEffect(const TemplateRef& o) { Init(o); }

    // An active instance at pos turned by rot.
    virtual engine::GameObject* SpawnOne(const TemplateRef& prefab, engine::Vec3 pos, engine::Quat rot) = 0;
    // The same with no rotation (the identity), whatever the template's own.
    engine::GameObject* SpawnOne(const TemplateRef& prefab, engine::Vec3 pos) {
        return SpawnOne(prefab, pos, engine::Quat::identity());
    }
    // An active instance at the template's own placement.
    virtual engine::GameObject* SpawnOne(const TemplateRef& prefab) = 0;

    // By resource path ("Prefabs/Hero/Effect/hit00"): the template is loaded (and cached) first. A
    // path that names no template is a logged warning and null.
    void Init(std::string_view templatePath);
    engine::GameObject* SpawnOne(std::string_view templatePath, engine::Vec3 pos, engine::Quat rot);
    engine::GameObject* SpawnOne(std::string_view templatePath, engine::Vec3 pos) {
        return SpawnOne(templatePath, pos, engine::Quat::identity());
    }

protected:
    // Publishes this spawner; an implementation calls these from its creation and destruction hooks.
    void publish() { share = this; }
    void withdraw() {
        if (share == this)
            share.reset();
    }

private:
    TemplateRef loadTemplate(std::string_view path);
};

} // namespace game
