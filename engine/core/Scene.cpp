/*
 * Keeps the scene's root objects in order and looks objects up by path or by name. The unique_ptrs
 * in roots_ own the roots, so attachRoot takes ownership and detachRoot hands it back. find sends
 * text with a slash to findPath and other text to findByName, which walks the whole tree.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    clear();
}

void Scene::clear() {
    // Children go before parents, last roots first, so destructors never see a half-gone parent.
    while (!roots_.empty())
        roots_.pop_back();
}

static GameObject* findFrom(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list)
        if (!o->isDestroyed() && o->name() == name)
            return o.get();
    return nullptr;
}

// For "/Canvas/UI/hp" the leading slash goes, "Canvas" is matched among the roots and "UI/hp" is
// passed on to that object. Just the first live root of that name is tried; a second "Canvas" is
// not searched.
GameObject* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    auto slash = path.find('/');
    GameObject* first = findFrom(roots_, path.substr(0, slash));
    if (!first || slash == std::string_view::npos)
        return first;
    return first->find(path.substr(slash + 1));
}

GameObject* Scene::findByName(std::string_view name) const {
    GameObject* found = nullptr;
    forEach([&](GameObject& o) {
        // forEach cannot stop early, so the test on found keeps the first match.
        if (!found && !o.isDestroyed() && o.name() == name)
            found = &o;
    });
    return found;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    return nameOrPath.find('/') != std::string_view::npos ? findPath(nameOrPath) : findByName(nameOrPath);
}

void Scene::attachRoot(std::unique_ptr<GameObject> object, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

int Scene::rootIndex(const GameObject& object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &object)
            return static_cast<int>(i);
    return -1;
}

void Scene::moveRoot(GameObject& object, int index) {
    auto owned = detachRoot(object);
    if (!owned)
        return;
    // The object is already out of the list, so the upper bound is the new end: with three roots,
    // index 5 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

} // namespace engine
