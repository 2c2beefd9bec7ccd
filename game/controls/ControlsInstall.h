#pragma once
// Registers the component types of the action buttons and the joystick binding, so scene data can name them.

namespace engine {
class World;
}

namespace game {

void installControls(engine::World& world);

} // namespace game
