/*
 * Resolves the object paths met while reading data, and logs problems with the source and the
 * place being read. Errors are counted for errorCount; warnings are not.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Resources& LoadContext::resources() const {
    return world_.resources();
}
Log& LoadContext::log() const {
    return world_.log();
}

// A leading "/" goes to the scene even when a local root is set. Otherwise the local root is
// searched, with "" and "." naming the root itself, and the scene only when there is no local
// root.
GameObject* LoadContext::findObject(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        return scene_ ? scene_->findPath(path) : nullptr;
    if (localRoot_) {
        if (path.empty() || path == ".")
            return localRoot_;
        return localRoot_->find(path);
    }
    return scene_ ? scene_->find(path) : nullptr;
}

void LoadContext::error(const std::string& message) {
    ++errors_;
    world_.log().error(source_, ": ", where(), ": ", message);
}

void LoadContext::warn(const std::string& message) {
    world_.log().warn(source_, ": ", where(), ": ", message);
}

} // namespace engine
