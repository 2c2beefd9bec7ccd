#pragma once
// Registers the component types of the arena, the battle camera and the floating tips, so scene data can name
// them.

namespace engine {
class World;
}

namespace game {

void installPresentation(engine::World& world);

} // namespace game
