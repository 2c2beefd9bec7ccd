/*
 * Each physics tick picks a sprite for the renderer and, on the last one, handles removal and
 * raises OnComepele. fixedUpdate() steps through Play first, then reads the index Play left
 * behind. awake() saves the starting state, which onEnable() puts back for pooled objects.
 */
#include "game/visual/VemboAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameClock.h"

namespace game {

void VemboAnimation::awake() {
    if (!sr)
        sr = getComponent<engine::SpriteRenderer>();
    // Taken after sr is resolved, so the saved sprite is the one the renderer had before any frame
    // was put on it.
    start_ = {timer, index, loop, isStop, sr ? sr->sprite : nullptr};
}

void VemboAnimation::onEnable() {
    // Only an object a pool keeps comes back for another life; any other keeps its place when
    // it is switched off and on (an effect a clip shows and hides).
    if (!gameObject().keeper())
        return;
    timer = start_.timer;
    index = start_.index;
    loop = start_.loop;
    isStop = start_.isStop;
    if (sr)
        sr->setSprite(start_.sprite);
}

bool VemboAnimation::hasFrames() {
    if (!sprites.empty())
        return true;
    if (!warnedEmpty_) {
        warnedEmpty_ = true;
        log().warn("VemboAnimation on ", gameObject().path(), " has no sprites: nothing to play");
    }
    return false;
}

void VemboAnimation::Play(const Frames& frames, float rate) {
    if (isStop)
        return;
    if (&frames != &sprites)
        sprites = frames;
    if (!hasFrames())
        return;
    engine::FrameClock::advance(index, timer, world().time().deltaTime(), rate, sprites.size());
    if (sr)
        sr->setSprite(sprites[static_cast<size_t>(index)]);
}

void VemboAnimation::fixedUpdate() {
    Play(sprites, speed);
    if (!hasFrames())
        return;
    bool last = index == static_cast<int>(sprites.size()) - 1;
    if (!last)
        return;
    // The count drops only on last-frame ticks: with loop 2 the first leaves 1, the second reaches
    // 0 and destroys. With useDestroy off, loop is left untouched.
    if (useDestroy && --loop == 0)
        DestroyThis();
    if (useDeatroyParent) {
        if (auto* parent = gameObject().parent())
            world().destroy(parent);
    }
    OnComepele.invoke();
}

void VemboAnimation::DestroyThis() {
    world().destroy(&gameObject());
}

} // namespace game
