#pragma once
// A scene: the root objects it owns, a name and a build index.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return roots_[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // "Canvas/UI/hp": names from a root object down.
    GameObject* findPath(std::string_view path) const;
    // The first object with this name, depth first in scene order.
    GameObject* findByName(std::string_view name) const;
    // A path when it has a slash, else a name.
    GameObject* find(std::string_view nameOrPath) const;
    // Every object, depth first in scene order.
    template <class F> void forEach(F&& f) const;

private:
    // The root list's bookkeeping: only an object moves itself in and out of it (World goes through
    // the object).
    friend class GameObject;
    void attachRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> detachRoot(GameObject& object);
    int rootIndex(const GameObject& object) const;
    void moveRoot(GameObject& object, int index);
    // Destroys everything without hooks (the hooks ran before, in World).
    void clear();

    World& world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine

#include "engine/core/GameObject.h"

template <class F> void engine::Scene::forEach(F&& f) const {
    struct Walk {
        static void run(GameObject& o, F& f) {
            f(o);
            for (size_t i = 0; i < o.childCount(); ++i)
                run(*o.child(i), f);
        }
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        Walk::run(*roots_[i], f);
}
