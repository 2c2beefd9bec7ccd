/*
 * Makes three component types known to a world's type registry by name; no pool or spawner is
 * created here.
 */
#include "engine/pool/PoolInstall.h"

#include "engine/core/World.h"
#include "engine/pool/DestroyAfter.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolSpawner.h"

namespace engine {

void installPool(World& world) {
    world.types().add<ObjectPool>("ObjectPool");
    world.types().add<DestroyAfter>("DestroyAfter");
    world.types().add<PoolSpawner>("PoolSpawner");
}

} // namespace engine
