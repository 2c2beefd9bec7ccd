/*
 * Filters out unwanted pulses, then sends the rest to both the host and the rumble event,
 * whichever device is in use.
 */
#include "game/host/Vibration.h"

#include "engine/core/World.h"
#include "game/data/PlayerSettings.h"
#include "game/host/MessageToJava.h"

namespace game {

void Vibration::Pulse(engine::World& world, int milliseconds) {
    if (!PlayerSettings::Vibration() || milliseconds <= 0)
        return;
    MessageToJava::VibrateToJava(world, milliseconds);
    world.platform().rumbleRequested.raise(milliseconds);
}

} // namespace game
