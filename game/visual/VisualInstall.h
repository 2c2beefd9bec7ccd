#pragma once
// Registers the component types of the frame animation and the sliced-sprite parameters, so scene data can
// name them.

namespace engine {
class World;
}

namespace game {

void installVisual(engine::World& world);

} // namespace game
