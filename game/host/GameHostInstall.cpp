/*
 * Hands the world straight to the engine's own host installer.
 */
#include "game/host/GameHostInstall.h"

#include "engine/host/HostInstall.h"

namespace game {

void installGameHost(engine::World& world) {
    engine::installHost(world);
}

} // namespace game
