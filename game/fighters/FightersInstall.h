#pragma once
// Registers the component types of the base fighter, the registry, the depth props and the shadow, so scene
// data can name them.

namespace engine {
class World;
}

namespace game {

void installFighters(engine::World& world);

} // namespace game
