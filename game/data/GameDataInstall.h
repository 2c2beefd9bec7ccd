#pragma once
// Sets up the game's shared state for a launch: the settings start from their defaults.

namespace engine {
class World;
}

namespace game {

void installGameData(engine::World& world);

} // namespace game
