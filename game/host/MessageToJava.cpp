/*
 * Passes a message through three gates in order, the test flag, the platform and the bridge, and
 * drops it at the first that fails.
 */
#include "game/host/MessageToJava.h"

#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "game/data/GameSetting.h"
#include "game/host/DesktopHost.h"

namespace game {

void MessageToJava::CallToJava(engine::World& world, const std::string& _name, int arg) {
    if (GameSetting::isTest)
        return;
    if (!world.platform().isAndroid()) {
        // The desktop build stands in for the activity; elsewhere (tests) nothing listens.
        if (DesktopHost* desktop = DesktopHost::find(world))
            desktop->receive(_name);
        return;
    }
    // Without a bridge this one message is logged and lost; it is not queued for later.
    engine::HostBridge* bridge = engine::HostBridge::find(world);
    if (!bridge) {
        world.log().error("host message \"", _name, "\" not sent: the host bridge is not set up");
        return;
    }
    bridge->callActivity(_name, arg);
}

} // namespace game
