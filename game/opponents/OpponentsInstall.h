#pragma once
// Registers the opponents' component types: the boss, its spawner, panel, voice and attacks.

namespace engine {
class World;
}

namespace game {

void installOpponents(engine::World& world);

} // namespace game
