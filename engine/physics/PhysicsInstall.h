#pragma once
// Registers the physics components (Rigidbody2D, BoxCollider2D, CircleCollider2D, TriggerLogger) and
// adds the physics system to the world.

namespace engine {

class World;

void installPhysics(World& world);

} // namespace engine
