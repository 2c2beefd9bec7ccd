#pragma once
// Registers every component type of the game with a world, so scene data can name them.

namespace engine {
class World;
}

namespace game {

void registerGameTypes(engine::World& world);

// Starts the fight of a level directly, as a selection screen would. False when it cannot.
bool startLevel(engine::World& world, int level);

} // namespace game
