/*
 * Moves the shadow through own(), which on first use fetches the transform and records the local
 * position that ResetPos returns to.
 */
#include "game/fighters/MyShadow.h"

namespace game {

engine::Transform& MyShadow::own() {
    if (!mTransform) {
        mTransform = &transform();
        startPos = mTransform->localPosition();
    }
    return *mTransform;
}

void MyShadow::start() {
    mTransform = &transform();
    startPos = mTransform->localPosition();
}

void MyShadow::SetPosOnFly(float posX) {
    // The height is orignalPos.y, whatever y the shadow has now.
    own().setPosition({posX, orignalPos.y, 0});
}

void MyShadow::ResetPos() {
    own().setLocalPosition(startPos);
}

void MyShadow::SetPos(engine::Vec2 pos) {
    own().setPosition({pos.x, pos.y, 0});
}

} // namespace game
