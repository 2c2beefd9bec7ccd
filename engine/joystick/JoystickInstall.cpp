/*
 * Enters both joystick components in the world's type registry, each under its class name as text.
 */
#include "engine/joystick/JoystickInstall.h"

#include "engine/core/World.h"
#include "engine/joystick/JoystickMover.h"
#include "engine/joystick/VirtualJoystick.h"

namespace engine {

void installJoystick(World& world) {
    TypeRegistry& types = world.types();
    types.add<VirtualJoystick>("VirtualJoystick");
    types.add<JoystickMover>("JoystickMover");
}

} // namespace engine
