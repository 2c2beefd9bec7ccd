#pragma once
// Spawns a template from a pool at a steady rate around its own position, and logs how the pool is
// doing now and then: the pool example scene's fountain of sparks.

#include <memory>

#include "engine/core/Component.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace engine {

class PoolSpawner : public Component {
public:
    Handle<ObjectPool> pool;
    std::shared_ptr<const Template> prefab;
    // Seconds of game time between spawns.
    float interval = 0.1f;
    // Instances made ahead when the spawner registers the template.
    int preload = 4;
    // Spawns land at a random point of a box this wide and high around the spawner.
    Vec2 spread{0.5f, 0.5f};
    // A log line every this many spawns (0: none).
    int logEvery = 20;
    int spawned = 0;

    void start() override;
    void update() override;

    static void reflect(TypeBuilder<PoolSpawner>& t) {
        t.field("pool", &PoolSpawner::pool);
        t.field("prefab", &PoolSpawner::prefab);
        t.field("interval", &PoolSpawner::interval);
        t.field("preload", &PoolSpawner::preload);
        t.field("spread", &PoolSpawner::spread);
        t.field("logEvery", &PoolSpawner::logEvery);
    }

private:
    float wait_ = 0;
};

} // namespace engine
