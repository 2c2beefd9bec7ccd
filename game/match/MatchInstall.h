#pragma once
// Registers the component types of the match manager and the bout around it, so scene data can name them.

namespace engine {
class World;
}

namespace game {

void installMatch(engine::World& world);

} // namespace game
