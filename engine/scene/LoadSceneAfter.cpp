/*
 * Schedules Load by its reflected name when the component starts; Load then requests the scene,
 * and the switch comes at frame end.
 */
#include "engine/scene/LoadSceneAfter.h"

#include "engine/core/World.h"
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

} // namespace engine
