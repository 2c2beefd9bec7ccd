#pragma once
// The fight's one front to the object pool: whoever spawns something often (hit sparks, skill effects,
// projectiles, supplies) registers its template when it starts and later asks for an instance at a
// place. Every template gets the same pool settings: two made ahead, a limit that is a budget (past
// it, more are made and one warning says so), no recycling of live instances, and idle surplus culled.
//
// Instances are never handed back: they remove themselves (a spark when its animation ends, an effect
// after its life) or end with the scene. One that removes itself leaves the pool's count, so spawning
// keeps yielding instances for as long as a bout lasts.

#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolOptions.h"
#include "engine/scene/FieldCodec.h"
#include "game/fighters/ObjectSpawner.h"

namespace game {

class SpawnManager : public ObjectSpawner {
public:
    // The fight's spawner; reads null once its scene is gone.
    static inline engine::Handle<SpawnManager> share;

    // The pool that holds the fight's instances; when the scene sets none, the one on this object
    // (made here when missing).
    engine::Handle<engine::ObjectPool> myPool;

    // The settings every registered template gets.
    static engine::PoolOptions poolOptions();

    using ObjectSpawner::Init;
    using ObjectSpawner::SpawnOne;
    void Init(const TemplateRef& o) override;
    // The spark is handed back to the pool when it ends (PoolOptions::keepDestroyed).
    void InitEffect(const TemplateRef& o) override;
    engine::GameObject* SpawnOne(const TemplateRef& prefab, engine::Vec3 pos, engine::Quat rot) override;
    engine::GameObject* SpawnOne(const TemplateRef& prefab) override;

    void awake() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<SpawnManager>& t) { t.field("myPool", &SpawnManager::myPool); }

private:
    engine::ObjectPool* pool();
};

} // namespace game
