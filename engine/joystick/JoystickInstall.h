#pragma once
// Registers the on-screen joystick's component types (VirtualJoystick, JoystickMover). It draws and
// takes pointers through the UI: call installUi first.

namespace engine {

class World;

void installJoystick(World& world);

} // namespace engine
