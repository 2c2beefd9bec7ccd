/*
 * Registers the template loader, the component type and the scene manager with a world, looking
 * first whether the loader and the manager are already there.
 */
#include "engine/scene/SceneInstall.h"

#include "engine/core/World.h"
#include "engine/scene/LoadSceneAfter.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace engine {

void installScene(World& world) {
    if (!world.resources().hasLoader<Template>())
        registerTemplateLoader(world.resources());
    world.types().add<LoadSceneAfter>("LoadSceneAfter");
    if (!world.system<SceneManager>())
        world.setSceneManager(world.addSystem<SceneManager>(world));
}

} // namespace engine
