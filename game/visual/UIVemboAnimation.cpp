/*
 * Each frame tick picks a sprite for the UI image and, once the last one is reached, can remove
 * the object or its parent. update() passes the component's own list to Play, which moves index
 * and timer; update() then reads index, so the step has to come before the last-frame test. An
 * empty list ends both early.
 */
#include "game/visual/UIVemboAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameClock.h"

namespace game {

namespace {
// The fixed pace of a time-independent UI animation: one physics step a frame tick.
constexpr float kIndependentTick = 0.02f;
} // namespace

void UIVemboAnimation::awake() {
    if (!UIAniamtionImage)
        UIAniamtionImage = getComponent<engine::Image>();
}

bool UIVemboAnimation::hasFrames() {
    if (!sprites.empty())
        return true;
    if (!warnedEmpty_) {
        warnedEmpty_ = true;
        log().warn("UIVemboAnimation on ", gameObject().path(), " has no sprites: nothing to play");
    }
    return false;
}

void UIVemboAnimation::Play(const Frames& frames, float rate) {
    if (isStop)
        return;
    // update() passes sprites itself, so the address test avoids assigning the list to itself; a
    // caller's list replaces it for later ticks too.
    if (&frames != &sprites)
        sprites = frames;
    if (!hasFrames())
        return;
    float seconds = isUpdate ? kIndependentTick : world().time().deltaTime();
    engine::FrameClock::advance(index, timer, seconds, rate, sprites.size());
    if (auto* image = UIAniamtionImage.get()) {
        image->setSprite(sprites[static_cast<size_t>(index)]);
        if (setNativeSize)
            image->setNativeSize();
    }
}

void UIVemboAnimation::update() {
    Play(sprites, speed);
    if (!hasFrames())
        return;
    if (index != static_cast<int>(sprites.size()) - 1)
        return;
    if (useDestroy && --loop == 0)
        world().destroy(&gameObject());
    if (useDeatroyParent) {
        if (auto* parent = gameObject().parent())
            world().destroy(parent);
    }
}

} // namespace game
