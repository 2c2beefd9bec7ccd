/*
 * Forwards a component's requests to its object, its world and the world's scheduler, adding the
 * checks that depend on the component's own state. Almost everything here goes through owner_ or
 * type_, so the world must have called bind() first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
Log& Component::log() const {
    return owner_->world().log();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    // Stored before the world is told, so code run by that notification already reads the new
    // state. A destroyed component just keeps the flag.
    enabled_ = on;
    if (!destroyed_)
        world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

bool Component::call(std::string_view method, const Arg& arg) {
    const MethodInfo* m = type_->method(method);
    if (!m) {
        world().warnMissingMethod(type_->name, method);
        return false;
    }
    // Uses the stored name because a string_view need not end in a null character.
    world().guard(*this, m->name.c_str(), [&] { m->call(*this, arg); });
    return true;
}

void Component::invoke(const std::string& method, float delay) {
    world().scheduler().invoke(*this, method, delay);
}

// Shares the scheduler's invoke() with the single call; passing a rate is what makes it repeat.
void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    world().scheduler().invoke(*this, method, delay, rate);
}

void Component::cancelInvoke() {
    world().scheduler().cancel(*this);
}
void Component::cancelInvoke(const std::string& method) {
    world().scheduler().cancel(*this, method);
}
bool Component::isInvoking(const std::string& method) const {
    return owner_->world().scheduler().isInvoking(*this, method);
}

RoutineId Component::startRoutine(Routine routine) {
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can start routines. The id 0 reports a refusal.
    if (!owner_->activeInHierarchy() || destroyed_) {
        log().warn("a routine of ", typeName(), " on ", owner_->path(),
                   " cannot start: the object is inactive or destroyed");
        return 0;
    }
    return world().scheduler().start(*this, std::move(routine), log());
}

void Component::stopRoutine(RoutineId id) {
    world().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    world().scheduler().stopAll(*this);
}

} // namespace engine
