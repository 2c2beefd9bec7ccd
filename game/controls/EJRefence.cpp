#include "game/controls/EJRefence.h"

#include "game/match/GameManager.h"

namespace game {

void EJRefence::start() {
    if (!myJoystick && GameManager::share)
        myJoystick = GameManager::share->myJoystick;
}

void EJRefence::onPointerDown(const engine::PointerEventData&) {
    if (auto* j = myJoystick.get(); j && j->isDynamic())
        j->setEnabled(false);
}

void EJRefence::onPointerUp(const engine::PointerEventData&) {
    if (auto* j = myJoystick.get(); j && j->isDynamic())
        j->setEnabled(true);
}

// Sliding off the control changes nothing: the joystick waits for the finger to lift.
void EJRefence::onPointerExit(const engine::PointerEventData&) {}

} // namespace game
