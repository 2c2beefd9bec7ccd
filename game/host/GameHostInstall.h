#pragma once
// Gives the world its bridge to the host activity, so host calls reach the scene from the first frame.

namespace engine {
class World;
}

namespace game {

void installGameHost(engine::World& world);

} // namespace game
