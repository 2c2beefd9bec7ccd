#pragma once
// The base of every behaviour. A component belongs to one scene object; the engine calls its hooks
// in this order (see docs/architecture.md for the whole frame):
//
//   awake()         once, when its object is first active (at scene load, or inside the instantiate
//                   call that made it); runs even while the component itself is disabled
//   onEnable()      each time it becomes enabled and its object active
//   start()         once, before its first update()
//   fixedUpdate()   every fixed step (0.02 s of scaled time); deltaTime reads the fixed step
//   onTriggerEnter  when one of its object's colliders begins touching another collider
//   update()        every frame
//   lateUpdate()    every frame, after animation and tweens
//   onDisable()     when it is disabled, its object deactivated, or before it is destroyed
//   onDestroy()     once, when it goes (at the end of the frame of the destroy request)
//
// An exception that escapes a hook is caught by the engine and logged with the object's path and the
// component's type; only that call stops.

#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Log;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Log& log() const;
    const TypeInfo& type() const { return *type_; }
    bool hasType() const { return type_ != nullptr; }
    const std::string& typeName() const { return type_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool isDestroyed() const { return destroyed_; }

    template <class T> T* getComponent() const;

    // Calls a reflected method by name; a missing name is a logged warning. Returns whether it ran.
    bool call(std::string_view method, const Arg& arg = {});

    // Delayed and repeating calls of this component's own reflected methods, on scaled time.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;

    // Timed routines. The routine runs at once up to its first wait. Routines stop with the
    // component, and when its object is deactivated.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // --- hooks, called by the engine ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // A scene loaded in the background calls this on each of its components once it is built and
    // before it activates (no creation hook has run yet): load here what the creation hooks will
    // make objects from (Template::preload), so that their pictures are ready before the first frame.
    virtual void preload() {}

    // Whether the world runs its update hooks now: enabled, its object active, and made live by the
    // world (an object still being built, or not yet in a scene, has none live).
    bool live() const { return live_; }

private:
    // The engine's bookkeeping: only the world binds a component and walks it through its hooks.
    friend class World;
    void bind(GameObject& owner, const TypeInfo& type) {
        owner_ = &owner;
        type_ = &type;
    }
    bool awoken() const { return awoken_; }
    void markAwoken() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void markDestroyed() { destroyed_ = true; }
    void setLive(bool on) { live_ = on; }

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool live_ = false;
};

// The component as a T (a base class or an interface), or null: dynamic_cast's answer, asked once per
// component type and T and remembered in the type's KindCache. A component bound to no type yet is
// asked every time.
template <class T> T* componentCast(Component* c) {
    if (!c)
        return nullptr;
    if (!c->hasType())
        return dynamic_cast<T*>(c);
    const KindCache& kinds = c->type().kinds;
    const void* key = &detail::typeKey<T>;
    int known = kinds.find(key);
    if (known < 0) {
        known = dynamic_cast<T*>(c) ? 1 : 0;
        kinds.remember(key, known == 1);
    }
    if (known == 0)
        return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c); // an interface beside Component: only for components that are one
}

} // namespace engine

#include "engine/core/GameObject.h"

template <class T> T* engine::Component::getComponent() const {
    return owner_->getComponent<T>();
}
