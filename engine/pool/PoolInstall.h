#pragma once
// Registers the pool's components: ObjectPool, and the DestroyAfter and PoolSpawner helpers.

namespace engine {

class World;

void installPool(World& world);

} // namespace engine
