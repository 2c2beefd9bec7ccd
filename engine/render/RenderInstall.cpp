/*
 * Registers the render components, then has RenderSystem::of() add the system unless the world
 * already has one.
 */
#include "engine/render/RenderInstall.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void installRender(World& world) {
    world.types().add<SpriteRenderer>("SpriteRenderer");
    world.types().add<Camera>("Camera");
    RenderSystem::of(world);
}

} // namespace engine
