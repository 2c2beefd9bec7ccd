/*
 * Holds the enabled animators of a world in one list, advances them in that order on each animate
 * call and hands their clip events to the components that declare the method. Each animator stores
 * its own list index, so adding and removing need no search. A removed animator leaves a null in
 * its slot, and the gaps are closed only after the pass.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimInstall.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::of(World& world) {
    if (auto* s = world.system<AnimationSystem>())
        return *s;
    registerAnimLoaders(world.resources());
    return world.addSystem<AnimationSystem>(world);
}

void AnimationSystem::add(Animator& animator) {
    if (animator.systemIndex() >= 0)
        return;
    animator.setSystemIndex(static_cast<int>(animators_.size()));
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    int i = animator.systemIndex();
    // The slot must still hold this animator, so a repeated removal changes nothing.
    if (i < 0 || i >= static_cast<int>(animators_.size()) || animators_[static_cast<size_t>(i)] != &animator)
        return;
    // An event handler may disable an animator during the pass; erasing here would shift the later
    // ones and make the loop in animate skip one.
    animators_[static_cast<size_t>(i)] = nullptr;
    animator.setSystemIndex(-1);
    ++holes_;
}

void AnimationSystem::compact() {
    size_t out = 0;
    // Writing in place works because out never gets ahead of the read position. [A, null, B]
    // becomes [A, B], and B's index goes from 2 to 1.
    for (Animator* a : animators_) {
        if (!a)
            continue;
        a->setSystemIndex(static_cast<int>(out));
        animators_[out++] = a;
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimationSystem::animate() {
    float dt = world_.time().deltaTime();
    if (dt > 0) {
        // Animators enabled by a clip event during the pass start next frame.
        size_t count = animators_.size();
        for (size_t i = 0; i < count; ++i)
            if (Animator* a = animators_[i])
                world_.guard(*a, "animate", [&] { a->advance(dt); });
    }
    // Outside the time test, so gaps are closed while time stands still too.
    if (holes_ > 0)
        compact();
}

void AnimationSystem::sendEvent(Animator& animator, const ClipEvent& event, const AnimatorState& state) {
    GameObject& o = animator.gameObject();
    int received = 0;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->isDestroyed())
            continue;
        if (const MethodInfo* m = c->type().method(event.method)) {
            ++received;
            world_.guard(*c, m->name.c_str(), [&] { m->call(*c, event.arg); });
        }
    }
    if (received > 0 || warnedMethods_.find(event.method) != warnedMethods_.end())
        return;
    warnedMethods_.insert(event.method);
    world_.log().warn("no method \"", event.method, "\" on ", o.path(), " for the event of the state \"",
                      state.name, "\"",
                      state.clip ? " (clip " + state.clip->resourcePath() + ")" : std::string());
}

} // namespace engine
