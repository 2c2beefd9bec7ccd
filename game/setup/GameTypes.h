#pragma once
// Registers every component type of the game with a world, so scene data can name them.

namespace engine {
class World;
}

namespace game {

void registerGameTypes(engine::World& world);

// Everything the game boots with, in the order the layers stand: every engine module's types and
// systems, the data store's and the host's, then every game folder's types. The app and the test
// fixtures call this one function, so a test's world is the game's.
void registerAllTypes(engine::World& world);

// Starts the fight of a level directly, as a selection screen would. False when it cannot.
bool startLevel(engine::World& world, int level);

} // namespace game
