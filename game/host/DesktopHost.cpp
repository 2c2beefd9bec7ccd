/*
 * Keeps one host per world as a system and sorts incoming messages by their exact text.
 */
#include "game/host/DesktopHost.h"

#include "engine/core/World.h"
#include "engine/host/HostBridge.h"

namespace game {

DesktopHost& DesktopHost::of(engine::World& world) {
    // Called for its effect alone, so the bridge exists before the first message needs it.
    engine::HostBridge::of(world);
    if (auto* host = world.system<DesktopHost>())
        return *host;
    return world.addSystem<DesktopHost>(world);
}

// Creates nothing: null tells the caller that this world has no desktop host.
DesktopHost* DesktopHost::find(engine::World& world) {
    return world.system<DesktopHost>();
}

void DesktopHost::receive(const std::string& message) {
    if (message == "exit") {
        world_.log().info("desktop host: \"exit\": asking the game to quit");
        engine::HostBridge::of(world_).post({kCallbackObject, "OnExitFromJava", ""});
        return;
    }
    if (message == "moreGame" || message == "moreGame2") {
        world_.log().info("desktop host: \"", message, "\": there is no more-games page on the desktop");
        return;
    }
    world_.log().debug("desktop host: \"", message, "\"");
}

} // namespace game
