/*
 * Implements the tween handle as a thin layer over TweenSystem: the handle keeps only a system
 * pointer and an id, and looks its node up again on each use. Settings write to the node, controls
 * are forwarded to the system, and queries read the node or return a neutral value when there is
 * none. Copies of a handle therefore act on the same tween.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/tween/TweenSystem.h"

namespace engine {

bool Tween::isActive() const {
    return system_ && system_->node(id_) != nullptr;
}

// The basic settings go through settable(), which can refuse by returning null and is given the
// setting's name; the chain goes on either way.
Tween& Tween::setEase(Ease ease) {
    if (auto* n = system_ ? system_->settable(id_, "setEase") : nullptr)
        n->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto* n = system_ ? system_->settable(id_, "setLoops") : nullptr) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1, so -5 loops forever
        // and 0 plays once.
        n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* n = system_ ? system_->settable(id_, "setDelay") : nullptr)
        n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setAutoKill(bool on) {
    if (auto* n = system_ ? system_->settable(id_, "setAutoKill") : nullptr)
        n->autoKill = on;
    return *this;
}

Tween& Tween::setIndependent(bool on) {
    if (auto* n = system_ ? system_->settable(id_, "setIndependent") : nullptr)
        n->independent = on;
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (auto* n = system_ ? system_->settable(id_, "setRelative") : nullptr)
        if (n->action)
            n->action->setRelative(on);
    return *this;
}

Tween& Tween::setLink(Object& object) {
    if (auto* n = system_ ? system_->node(id_) : nullptr) {
        n->link = Handle<Object>(&object);
        // The flag tells a link whose object has been destroyed from no link at all, which an
        // empty handle could not.
        n->hasLink = true;
    }
    return *this;
}

// Callbacks may be set on tweens inside sequences too: the sequence calls them as it plays them.
Tween& Tween::onStart(std::function<void()> f) {
    // There is one slot for each kind of callback, so a later call replaces the earlier function.
    // If the node is gone, the function is simply dropped.
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        n->onStart = std::move(f);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> f) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        n->onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> f) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        n->onComplete = std::move(f);
    return *this;
}
Tween& Tween::onRewind(std::function<void()> f) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        n->onRewind = std::move(f);
    return *this;
}
Tween& Tween::onKill(std::function<void()> f) {
    if (auto* n = system_ ? system_->node(id_) : nullptr)
        n->onKill = std::move(f);
    return *this;
}

// The controls test only for a handle without a system; what a stale id does is decided in
// TweenSystem.
void Tween::play() {
    if (system_)
        system_->play(id_);
}
void Tween::pause() {
    if (system_)
        system_->pause(id_);
}
void Tween::restart(bool includeDelay) {
    if (system_)
        system_->restart(id_, includeDelay);
}
void Tween::playForward() {
    if (system_)
        system_->playForward(id_);
}
void Tween::playBackwards() {
    if (system_)
        system_->playBackwards(id_);
}
void Tween::complete() {
    if (system_)
        system_->complete(id_);
}
void Tween::rewind() {
    if (system_)
        system_->rewind(id_);
}
void Tween::kill(bool complete) {
    if (system_)
        system_->kill(id_, complete);
}

bool Tween::isPlaying() const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    // A tween inside a sequence reads as not playing even while the sequence moves it, because its
    // parent does the driving.
    return n && n->playing && !n->parent;
}
bool Tween::isComplete() const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    // A tween killed on completion has no node left and reads false here, so this is useful only
    // with auto-kill off.
    return n && n->complete;
}
bool Tween::isBackwards() const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    return n && n->backwards;
}
float Tween::elapsed() const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    return n ? static_cast<float>(n->position) : 0.0f;
}
float Tween::duration(bool includeLoops) const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    if (!n)
        return 0;
    if (!includeLoops)
        return static_cast<float>(n->duration);
    // Endless tweens must leave before the product below, where -1 loops would count as one. Three
    // loops of 0.5 s give 1.5.
    if (n->loops < 0)
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(n->duration * (n->loops < 1 ? 1 : n->loops));
}
int Tween::completedLoops() const {
    auto* n = system_ ? system_->node(id_) : nullptr;
    return n ? n->completedLoops : 0;
}

} // namespace engine
