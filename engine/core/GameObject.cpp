/*
 * Keeps the tree of scene objects, where each object in it is owned by its parent's children_ or
 * by its scene's root list. Moving an object therefore takes it out of one owner as a unique_ptr
 * and hands it to the next, with parent_ and scene_ updated on the way. Changes that switch an
 * object on or off in the hierarchy are passed to the World, which runs the hooks. The rest finds
 * objects by name and adds, finds and messages components, passing over destroyed ones.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/ObjectKeeper.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    // A Handle made from an object without a slot is null, so the slot is taken here, before
    // anyone can ask for one.
    attachSlot(world.slots());
}

GameObject::~GameObject() {
    // Handles read null from here on; children and components go with us.
    detachSlot();
    // All slots go before the first component is deleted, so a destructor that looks at a sibling
    // through a handle reads null. Children are then deleted while this object's components still
    // exist.
    for (auto& c : components_)
        c->detachSlot();
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_)
            return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on)
        return;
    // Under an inactive ancestor the object stays inactive whatever its own flag says, so only the
    // flag is stored and no hooks run.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = on;
    if (!parentActive || world_->building() || !scene_)
        return;
    if (on)
        world_->activateTree(*this);
    else
        world_->deactivateTree(*this);
}

void GameObject::setScene(Scene* scene) {
    scene_ = scene;
    // Every object holds its own scene_, so the whole subtree has to follow.
    for (auto& c : children_)
        c->setScene(scene);
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            // Ownership is moved out first, since erase would otherwise delete the child. Its
            // scene_ is left as it was, and setParent relies on that to find the roots.
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::attachChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    child->setScene(scene_);
    // With three children, index 1 inserts before the second, while 3 or -1 appends.
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void GameObject::attachRoot(std::unique_ptr<GameObject> object, Scene& scene, int index) {
    object->parent_ = nullptr;
    object->setScene(&scene);
    scene.attachRoot(std::move(object), index);
}

std::unique_ptr<GameObject> GameObject::detachFromHierarchy() {
    if (parent_)
        return parent_->detachChild(*this);
    if (scene_)
        return scene_->detachRoot(*this);
    return nullptr;
}

bool GameObject::isChildOf(const GameObject& other) const {
    // Starts at the parent, so an object is not a child of itself; an ancestor at any depth
    // counts.
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other)
            return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // A parent from this object's own subtree is refused, because the two would then own each
    // other in a ring cut off from the scene.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this)))
        return;
    // Read before the move, while parent_ still leads to the old ancestors.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    // Holds the object alive between its old owner and its new one.
    std::unique_ptr<GameObject> self;
    if (parent_)
        self = parent_->detachChild(*this);
    else if (scene_)
        self = scene_->detachRoot(*this);
    if (!self)
        return; // not owned by a hierarchy (being destroyed)

    if (parent)
        parent->attachChild(std::move(self));
    else if (scene_)
        attachRoot(std::move(self), *scene_);

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // The local scale is the world scale divided by the new parent's: 2 under a parent of 4
        // becomes 0.5. On an axis where the parent's scale is near zero, the world value is used
        // undivided.
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Also needed when the placement is not kept: no setter has run then, yet the parent has
    // changed.
    transform_.markDirty();

    // The object's own flag is unchanged, but its ancestors may differ: moving from an active
    // parent to an inactive one gives true, then false, and deactivates the tree.
    bool nowActive = activeInHierarchy();
    if (world_->building() || wasActive == nowActive)
        return;
    if (nowActive)
        world_->activateTree(*this);
    else
        world_->deactivateTree(*this);
}

int GameObject::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this)
                return static_cast<int>(i);
        return -1;
    }
    return scene_ ? scene_->rootIndex(*this) : -1;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) {
        if (scene_)
            scene_->moveRoot(*this, index);
        return;
    }
    GameObject* parent = parent_;
    auto owned = parent->detachChild(*this);
    // Clamped after the detach, so the size no longer counts this object. For the last of three
    // siblings, 1 << 30 becomes 2 and attachChild appends. A negative index has to become 0, as
    // attachChild would take it for "append".
    index = std::clamp(index, 0, static_cast<int>(parent->children_.size()));
    parent->attachChild(std::move(owned), index);
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* current = this;
    // An empty path gives the object itself. Empty parts stay in place, so "a//b" and "a/b/" lead
    // to the same object as "a/b".
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        if (part == "..")
            next = current->parent_;
        else if (part == "." || part.empty())
            next = current;
        else
            for (auto& c : current->children_)
                if (!c->destroyed_ && c->name_ == part) {
                    // The first match is final: if two children are named "a" and only the second
                    // has a "b", "a/b" gives null.
                    next = c.get();
                    break;
                }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::findInDescendants(std::string_view name) const {
    for (auto& c : children_) {
        if (!c->destroyed_ && c->name_ == name)
            return c.get();
        if (auto* found = c->findInDescendants(name))
            return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    // The root's own name is included, whereas find() on the root expects a path that starts at
    // its children.
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    // Both checks come before any change, so a throw leaves the object as it was.
    if (!component)
        throw std::invalid_argument("no component to add to " + path());
    // Lookups by type remember their answers per type entry (KindCache), so the entry must be the
    // component's own.
    if (std::type_index(typeid(*component)) != type.type)
        throw std::invalid_argument("the component added to " + path() + " is not a " + type.name);
    component->attachSlot(world_->slots());
    components_.push_back(std::move(component));
    // Refers to the component itself, not to its place in the vector, so it holds even if
    // components_ grows during componentAdded.
    Component& added = *components_.back();
    world_->componentAdded(added, *this, type);
    return added;
}

ObjectKeeper* GameObject::keeper() const {
    // ObjectKeeper is not an Object, so this casts across to the keeper's other base. The result
    // is null when no keeper is set or it has been destroyed.
    return dynamic_cast<ObjectKeeper*>(keeper_.get());
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && c->typeName() == typeName)
            return c.get();
    return nullptr;
}

int GameObject::sendMessage(std::string_view method, const Arg& arg) {
    int received = 0;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The size is read again on each pass, so components added by a receiver get the message
        // too if they declare the method.
        Component* c = components_[i].get();
        if (c->isDestroyed())
            continue;
        if (const MethodInfo* m = c->type().method(method)) {
            ++received;
            world_->guard(*c, m->name.c_str(), [&] { m->call(*c, arg); });
        }
    }
    if (received == 0)
        world_->warnMissingMethod(path(), method);
    return received;
}

void GameObject::removeDestroyedComponents() {
    // Deletes the components and shifts later ones down, so it must not run while sendMessage is
    // walking the list by index.
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->isDestroyed(); });
}

} // namespace engine
