#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the visual helpers' component types (frame animations).
void installVisual(engine::World& world);

} // namespace game
