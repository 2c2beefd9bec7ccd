#include "engine/physics/PhysicsInstall.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerLogger.h"

namespace engine {

void installPhysics(World& world) {
    world.types().add<Rigidbody2D>("Rigidbody2D");
    world.types().add<BoxCollider2D>("BoxCollider2D");
    world.types().add<CircleCollider2D>("CircleCollider2D");
    world.types().add<TriggerLogger>("TriggerLogger");
    // Added now rather than on first use, so that it never joins the system list in the middle of a
    // frame.
    PhysicsSystem::of(world);
}

} // namespace engine
