#include "engine/scene/LoadSceneAfter.h"

#include "engine/scene/SceneManager.h"

namespace engine {

void LoadSceneAfter::start() {
    invoke("Load", delay);
}

void LoadSceneAfter::Load() {
    if (scene.empty()) {
        log().warn("LoadSceneAfter on ", gameObject().path(), " names no scene");
        return;
    }
    world().scenes().load(scene);
}

void registerCoreTypes(World& world) {
    world.types().add<LoadSceneAfter>("LoadSceneAfter");
}

} // namespace engine
