/*
 * Steps a clock through the frames and hands the current sprite to the image. update() and
 * setFrame() move the clock and show() applies its index, so the index must be within the list by
 * then; step() and wrap() see to that.
 */
#include "engine/ui/ImageAnimation.h"

#include "engine/core/World.h"

namespace engine {

void ImageAnimation::awake() {
    if (!image)
        image = getComponent<Image>();
}

void ImageAnimation::start() {
    show();
}

void ImageAnimation::update() {
    if (!playing || frames.empty()) {
        show(); // reports an empty list once
        return;
    }
    // Checked before the clock is stepped, since a step past the last picture would wrap to the
    // first.
    bool atEnd = static_cast<size_t>(clock_.index) + 1 >= frames.size();
    if (!loop && atEnd)
        return;
    float dt = unscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime();
    if (clock_.step(dt, fps, frames.size()))
        show();
}

void ImageAnimation::setFrame(int index) {
    clock_.index = index;
    clock_.timer = 0;
    clock_.wrap(frames.size());
    show();
}

void ImageAnimation::Restart() {
    playing = true;
    setFrame(0);
}

void ImageAnimation::show() {
    if (frames.empty()) {
        // One flag serves both warnings, so whichever problem comes first is the only one logged.
        if (!warnedEmpty_)
            log().warn("ImageAnimation on ", gameObject().path(), " has no frames to play");
        warnedEmpty_ = true;
        return;
    }
    if (!image) {
        if (!warnedEmpty_)
            log().warn("ImageAnimation on ", gameObject().path(), " has no image to play in");
        warnedEmpty_ = true;
        return;
    }
    const auto& sprite = frames[static_cast<size_t>(clock_.index)];
    if (!sprite)
        return;
    image->setSprite(sprite);
    if (nativeSize)
        image->setNativeSize();
}

} // namespace engine
