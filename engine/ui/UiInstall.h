#pragma once
// Registers the UI component types (Canvas, RectTransform, Image, Text, Button, Slider, ...) and adds
// the UI system. The on-screen joystick registers its own (engine/joystick/JoystickInstall.h).

namespace engine {

class World;

void installUi(World& world);

} // namespace engine
