#pragma once
// Registers the component types of the boss, its attacks and mind, the skill effects and the spawner, so
// scene data can name them.

namespace engine {
class World;
}

namespace game {

void installOpponents(engine::World& world);

} // namespace game
