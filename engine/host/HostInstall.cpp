/*
 * Asks for the world's HostBridge at setup and keeps nothing itself.
 */
#include "engine/host/HostInstall.h"

#include "engine/host/HostBridge.h"

namespace engine {

void installHost(World& world) {
    HostBridge::of(world);
}

} // namespace engine
