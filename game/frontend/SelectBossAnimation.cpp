/*
 * Plays a flip-book: each tick the frame clock moves index on by the elapsed time, and the sprite
 * at that index goes into the Image that start() finds beside this component.
 */
#include "game/frontend/SelectBossAnimation.h"

#include "engine/core/World.h"
#include "engine/time/FrameClock.h"

namespace game {

void SelectBossAnimation::start() {
    body = getComponent<engine::Image>();
}

void SelectBossAnimation::update() {
    PlayAnimation(skill);
}

void SelectBossAnimation::PlayAnimation(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
    if (sprites.empty() || !body) {
        // The preview keeps the picture it has (or none); nothing to index.
        if (!warned_)
            log().warn("SelectBossAnimation on ", gameObject().path(),
                       sprites.empty() ? " has no frames to play" : " has no image to play in");
        // One warning per component, not one per tick.
        warned_ = true;
        return;
    }
    engine::FrameClock::advance(index, timer, world().time().deltaTime(), speed, sprites.size());
    const auto& sprite = sprites[static_cast<size_t>(index)];
    // An empty slot keeps the previous frame on screen while the clock runs on.
    if (!sprite)
        return;
    body->setSprite(sprite);
    body->setNativeSize();
}

} // namespace game
