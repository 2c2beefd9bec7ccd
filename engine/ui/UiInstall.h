#pragma once
// Registers the UI and joystick component types (Canvas, RectTransform, Image, Text, Button, Slider,
// VirtualJoystick) and adds the UI system.

namespace engine {

class World;

void installUi(World& world);

} // namespace engine
