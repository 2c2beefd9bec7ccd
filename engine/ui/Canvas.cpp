/*
 * Computes the scale from canvas units to screen pixels and the root frame built on it, and keeps
 * the canvas registered with the UI system while enabled. Nothing is cached, so a new screen size
 * counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    // A zero or negative size has no meaningful ratio: draw 1:1 rather than collapse the UI.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    float t = math::clamp01(match);
    // In log space opposite ratios cancel: double width and half height give 1 and -1, so match
    // 0.5 yields scale 1, where a plain average would give 1.25.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(math::lerp(logW, logH, t));
}

float Canvas::expandScaleFor(Vec2 safeArea, Vec2 reference) {
    if (safeArea.x <= 0 || safeArea.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    // A 1600x1200 area against 1280x720 gives min(1.25, 1.67) = 1.25.
    return std::min(safeArea.x / reference.x, safeArea.y / reference.y);
}

float Canvas::scaleFactor() const {
    // Expand measures the safe area even with safeArea off; that flag only chooses the frame in
    // rootFrame().
    if (scaleMode == CanvasScaleMode::Expand)
        return expandScaleFor(world().platform().safeArea().rectFor(world().screenSize()).size(),
                              referenceResolution);
    return scaleFor(world().screenSize(), referenceResolution, matchWidthOrHeight);
}

UiFrame Canvas::rootFrame() const {
    Vec2 screen = world().screenSize();
    Rect area = safeArea ? world().platform().safeArea().rectFor(screen) : Rect{0, 0, screen.x, screen.y};
    float k = scaleFactor();
    // The pivot is the area's centre, so the canvas's local points are offsets from the centre.
    Vec2 size = area.size() / k;
    return UiFrame{Rect{-size.x / 2, -size.y / 2, size.x, size.y}, area.center(), Vec2{k, k}};
}

void Canvas::onEnable() {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        log().warn("Canvas on ", gameObject().path(), ": reference resolution ", referenceResolution.x, "x",
                   referenceResolution.y, " is not a size; drawing at 1:1");
    UiSystem::of(world()).addCanvas(*this);
}

void Canvas::onDisable() {
    UiSystem::of(world()).removeCanvas(*this);
}

} // namespace engine
