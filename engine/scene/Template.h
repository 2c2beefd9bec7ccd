#pragma once
// An object template: one object tree as data. instantiate() builds it into a world's active scene.

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/resources/Asset.h"

namespace engine {

class GameObject;
class World;

class Template : public Asset {
public:
    Template(Value root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}
    const Value& root() const { return root_; }
    // The file it came from, for messages.
    const std::string& source() const { return source_; }

    // Makes the template's objects in the world's active scene (or under a parent); their creation
    // and enable hooks run inside this call (a creation hook may rely on it). Null, with the reason
    // logged, when the data cannot be built.
    GameObject* instantiate(World& world, GameObject* parent = nullptr) const;
    // The same, placed at a world position and rotation before any hook runs.
    GameObject* instantiate(World& world, Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
    // Builds the objects without keeping them (no hooks run), so that the assets they use are loaded
    // and cached; object paths resolve in the scene being prepared when there is one. For
    // Component::preload.
    void preload(World& world) const;

private:
    Value root_;
    std::string source_;
};

} // namespace engine
