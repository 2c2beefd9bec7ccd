/*
 * Turns three fighter events from the shared registry into clock holds of different lengths.
 * Connecting is tried in awake and again in start. The registry joined is remembered, so that
 * onDestroy unsubscribes from that same one.
 */
#include "game/presentation/HitStop.h"

#include "engine/core/World.h"
#include "game/fighters/CharacterHelper.h"

namespace game {

void HitStop::connectRegistry() {
    // After a successful connection the second call ends here, so no handler is added twice.
    if (registry_ || !CharacterHelper::share)
        return;
    registry_ = CharacterHelper::share;
    registry_->OnActorStagger.add(this, &HitStop::onStagger);
    registry_->OnActorThrown.add(this, &HitStop::onThrown);
    registry_->OnActorKilled.add(this, &HitStop::onKilled);
}

void HitStop::awake() {
    connectRegistry();
}

void HitStop::start() {
    connectRegistry();
    if (!registry_)
        log().warn("HitStop on ", gameObject().path(),
                   ": no fighter registry in the scene; blows will not hold");
}

void HitStop::onStagger(Actor*) {
    // Disabling the component does not unsubscribe it, so each handler checks for itself.
    if (isActiveAndEnabled())
        world().time().hold(kPlainHold);
}

void HitStop::onThrown(Actor*) {
    if (isActiveAndEnabled())
        world().time().hold(kHeavyHold);
}

void HitStop::onKilled(Actor*) {
    if (isActiveAndEnabled())
        world().time().hold(kKillingHold);
}

void HitStop::onDestroy() {
    // The handle reads null when the registry went first, and then there is nothing to remove.
    if (CharacterHelper* registry = registry_.get()) {
        registry->OnActorStagger.remove(this, &HitStop::onStagger);
        registry->OnActorThrown.remove(this, &HitStop::onThrown);
        registry->OnActorKilled.remove(this, &HitStop::onKilled);
    }
}

} // namespace game
