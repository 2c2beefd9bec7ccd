#pragma once
// A scene object: a name, a tag, an active flag, a transform, components, and children it owns.
// Objects are made through World (createObject, instantiate) and destroyed through World::destroy,
// which takes effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class ObjectKeeper;
class Scene;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activating runs the creation and enable hooks of components that now become active;
    // deactivating runs their disable hooks and stops their routines.
    void setActive(bool on);
    bool isDestroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under a new parent (nullptr: the scene root), keeping its world placement
    // when asked.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const GameObject& other) const;

    // A descendant by name path relative to this object ("body", "Win/combo/count").
    GameObject* find(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* findInDescendants(std::string_view name) const;
    // "Canvas/UI/hp": the names from the scene root down to this object.
    std::string path() const;

    // Components.
    template <class T> T& addComponent();
    Component& addComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    Component* getComponent(std::string_view typeName) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>())
                return t;
        return nullptr;
    }

    // Calls the named method on every component of this object that declares it. A name nobody
    // declares is a logged warning. Returns how many components received it.
    int sendMessage(std::string_view method, const Arg& arg = {});

    // The object pool that takes this object back when it is destroyed (ObjectKeeper.h); null: none.
    void setKeeper(Object* keeper) { keeper_ = Handle<Object>(keeper); }
    ObjectKeeper* keeper() const;

private:
    // The engine's bookkeeping: only the world links trees into scenes and takes them out, without
    // hooks (it runs them itself).
    friend class World;
    void setScene(Scene* scene);
    void markDestroyed() { destroyed_ = true; }
    std::unique_ptr<GameObject> detachChild(GameObject& child);
    void attachChild(std::unique_ptr<GameObject> child, int index = -1);
    static void attachRoot(std::unique_ptr<GameObject> object, Scene& scene, int index = -1);
    // Out of its parent or its scene's roots; null when neither holds it.
    std::unique_ptr<GameObject> detachFromHierarchy();
    void removeDestroyedComponents();

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Handle<Object> keeper_;
};

} // namespace engine

#include "engine/core/Component.h"
#include "engine/core/World.h"

template <class T> T& engine::GameObject::addComponent() {
    const TypeInfo& type = world_->types().template get<T>();
    return static_cast<T&>(addComponent(std::make_unique<T>(), type));
}

template <class T> T* engine::GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && !c->isDestroyed())
            return t;
    return nullptr;
}

template <class T> std::vector<T*> engine::GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && !c->isDestroyed())
            out.push_back(t);
    return out;
}

template <class T> T* engine::GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (auto* t = getComponent<T>())
        return t;
    for (auto& c : children_)
        if (auto* t = c->getComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> engine::GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy())
        return out;
    for (auto* t : getComponents<T>())
        out.push_back(t);
    for (auto& c : children_) {
        auto more = c->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}
