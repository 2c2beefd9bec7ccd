/*
 * Hands injected events to the world's input in order, then empties the queue.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/World.h"

namespace engine {

void HeadlessBackend::pollEvents(World& world) {
    for (auto& e : queue_)
        world.input().handle(e);
    queue_.clear();
}

} // namespace engine
