/*
 * Schedules its object's destruction at start, leaving the wait to the world.
 */
#include "engine/pool/DestroyAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void DestroyAfter::start() {
    world().destroy(&gameObject(), delay);
}

} // namespace engine
