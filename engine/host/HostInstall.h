#pragma once
// Adds the host bridge to a world, so host calls are delivered from the first frame on.

namespace engine {

class World;

void installHost(World& world);

} // namespace engine
