#pragma once
// Registers the component types of the splash, the menu, the loading screen and the selection screens, so
// scene data can name them.

namespace engine {
class World;
}

namespace game {

void installFrontend(engine::World& world);

} // namespace game
