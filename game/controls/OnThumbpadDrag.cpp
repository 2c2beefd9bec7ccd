/*
 * Switches a joystick between a resting and a dragged look. While enabled it hears the joystick's
 * start, move and end events: the first two set the dragged sizes and picture, the last puts the
 * resting ones back. The resting sizes are read from the joystick in start, so that must come
 * before a drag alters them.
 */
#include "game/controls/OnThumbpadDrag.h"

#include "engine/base/Log.h"

namespace game {

void OnThumbpadDrag::onEnable() {
    if (!myJoystick)
        myJoystick = getComponent<engine::VirtualJoystick>();
    auto* j = myJoystick.get();
    if (!j) {
        log().warn("OnThumbpadDrag on ", gameObject().path(), " has no joystick beside it");
        return;
    }
    j->moveStarted.add(this, &OnThumbpadDrag::OnJoystickStart);
    j->moveEnded.add(this, &OnThumbpadDrag::OnJoystickMoveEnd);
    j->moved.add(this, &OnThumbpadDrag::OnJoystickMove);
    // Remembers which joystick was subscribed to, so onDisable unsubscribes from that one even if
    // myJoystick is pointed elsewhere meanwhile.
    heard_ = j;
}

// Once per enable there is one subscription, and it goes with the disable, so a joystick switched
// off and on again calls each handler once and never after its scene.
void OnThumbpadDrag::onDisable() {
    if (auto* j = heard_.get()) {
        j->moveStarted.remove(this, &OnThumbpadDrag::OnJoystickStart);
        j->moveEnded.remove(this, &OnThumbpadDrag::OnJoystickMoveEnd);
        j->moved.remove(this, &OnThumbpadDrag::OnJoystickMove);
    }
    heard_.reset();
}

void OnThumbpadDrag::start() {
    if (!myJoystick)
        return;
    // These replace what the scene set for the three fields: a thumb of 40 rests at 40 and drags
    // at 50. ZoneRadius_drag alone keeps its scene value.
    toucheSize = myJoystick->thumbSize();
    touchSize_drag = toucheSize + kDragGrowth;
    ZoneRadius = myJoystick->zoneRadius();
}

void OnThumbpadDrag::dragLook() {
    auto* j = myJoystick.get();
    if (!j)
        return;
    j->setThumbSize(touchSize_drag);
    j->setZoneRadius(ZoneRadius_drag);
    if (center_drag)
        j->setThumbSprite(center_drag);
}

void OnThumbpadDrag::OnJoystickStart(const engine::JoystickMove&) {
    dragLook();
    log().info("start");
}

// The look is set to fixed sizes, not added to, so repeating it on every move does not grow the
// thumb further.
void OnThumbpadDrag::OnJoystickMove(const engine::JoystickMove&) {
    dragLook();
}

void OnThumbpadDrag::OnJoystickMoveEnd(const engine::JoystickMove&) {
    auto* j = myJoystick.get();
    if (!j)
        return;
    j->setThumbSize(toucheSize);
    j->setZoneRadius(ZoneRadius);
    if (center)
        j->setThumbSprite(center);
}

} // namespace game
