#include "engine/scene/Template.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// The template's tree, built whole without hooks, or null with the reason logged.
std::unique_ptr<GameObject> buildTree(World& world, const Template& t, Scene& pathsIn, const char* doing) {
    LoadContext ctx(world, t.source());
    ctx.setScene(&pathsIn);
    World::BuildScope building(world);
    try {
        return SceneLoader(world).buildObject(t.root(), ctx, &t);
    } catch (const std::exception& e) {
        world.log().error(t.source(), ": cannot ", doing, ": ", e.what());
    }
    return nullptr;
}

GameObject* place(World& world, std::unique_ptr<GameObject> tree, GameObject* parent,
                  const World::Placement* at) {
    if (!tree)
        return nullptr;
    // Added after the build scope ended, so the tree's hooks run inside the add.
    return &world.add(std::move(tree), parent, at);
}

} // namespace

GameObject* Template::instantiate(World& world, GameObject* parent) const {
    return place(world, buildTree(world, *this, world.scene(), "instantiate"), parent, nullptr);
}

GameObject* Template::instantiate(World& world, Vec3 position, Quat rotation, GameObject* parent) const {
    World::Placement at{position, rotation};
    return place(world, buildTree(world, *this, world.scene(), "instantiate"), parent, &at);
}

void Template::preload(World& world) const {
    // Built and dropped at once: never attached, so no hook sees it.
    buildTree(world, *this, world.sceneForPaths(), "preload");
}

} // namespace engine
