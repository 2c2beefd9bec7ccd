/*
 * Turns the list and path forms of Init and SpawnOne into calls on the forms an implementation
 * supplies. The path forms share loadTemplate, which logs a failed load and returns null, so a bad
 * path registers or spawns nothing.
 */
#include "game/fighters/ObjectSpawner.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace game {

void ObjectSpawner::Init(const std::vector<TemplateRef>& objects) {
    for (auto& o : objects)
        Init(o);
}

ObjectSpawner::TemplateRef ObjectSpawner::loadTemplate(std::string_view path) {
    auto prefab = world().resources().load<engine::Template>(path);
    if (!prefab)
        log().warn("no template at \"", path, "\": nothing spawned");
    return prefab;
}

void ObjectSpawner::Init(std::string_view templatePath) {
    if (auto prefab = loadTemplate(templatePath))
        Init(prefab);
}

engine::GameObject* ObjectSpawner::SpawnOne(std::string_view templatePath, engine::Vec3 pos,
                                            engine::Quat rot) {
    auto prefab = loadTemplate(templatePath);
    return prefab ? SpawnOne(prefab, pos, rot) : nullptr;
}

} // namespace game
