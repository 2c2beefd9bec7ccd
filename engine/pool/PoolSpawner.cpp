/*
 * Spawns from a countdown: start() registers the template with the pool, then update() turns
 * elapsed frame time into spawns.
 */
#include "engine/pool/PoolSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void PoolSpawner::start() {
    if (!pool || !prefab) {
        log().error("PoolSpawner on ", gameObject().path(), ": needs a pool and a prefab");
        setEnabled(false);
        return;
    }
    PoolOptions options;
    options.preloadAmount = preload;
    pool->add(prefab, options);
}

void PoolSpawner::update() {
    // The negated test also turns away a NaN interval; zero or less would keep the loop below from
    // ending.
    if (!pool || !prefab || !(interval > 0))
        return;
    wait_ -= world().time().deltaTime();
    // With interval 0.1, a frame of 0.25 from wait_ 0 spawns three times and leaves 0.05.
    while (wait_ <= 0) {
        wait_ += interval;
        Random& r = world().random();
        Vec3 at = transform().position() +
                  Vec3{r.range(-spread.x, spread.x) / 2, r.range(-spread.y, spread.y) / 2, 0};
        if (!pool->spawn(prefab, at))
            return;
        ++spawned;
        if (logEvery > 0 && spawned % logEvery == 0) {
            TemplatePool* p = pool->find(*prefab);
            log().info(gameObject().name(), ": ", spawned, " spawned; the pool holds ", p->count(), " (",
                       p->idleCount(), " idle)");
        }
    }
}

} // namespace engine
