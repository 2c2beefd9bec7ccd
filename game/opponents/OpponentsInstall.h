#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the opponents' component types (spawning, skill effects).
void installOpponents(engine::World& world);

} // namespace game
