/*
 * Sets an element's anchors so that it covers the safe area, or the whole screen with fullScreen,
 * whatever rectangle its parent has. The target becomes fractions of the parent's screen
 * rectangle: a safe area from y 100 to 1900 in a parent covering 0 to 2000 gives anchors 0.05 and
 * 0.95.
 */
#include "engine/ui/SafeAreaPanel.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeAreaPanel::fit() {
    GameObject* parent = gameObject().parent();
    if (!parent) {
        log().warn("SafeAreaPanel on ", gameObject().path(), " is under no canvas: nothing to fit");
        return;
    }
    Vec2 screen = world().screenSize();
    Rect target = fullScreen ? Rect{0, 0, screen.x, screen.y} : world().platform().safeArea().rectFor(screen);
    Rect outer = RectTransform::frameOf(*parent).screenRect();
    if (outer.width <= 0 || outer.height <= 0)
        return; // a collapsed parent: no fractions of it to take
    RectTransform& rt = RectTransform::require(gameObject());
    rt.anchorMin = {(target.xMin() - outer.x) / outer.width, (target.yMin() - outer.y) / outer.height};
    rt.anchorMax = {(target.xMax() - outer.x) / outer.width, (target.yMax() - outer.y) / outer.height};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {};
    rt.sizeDelta = {};
}

} // namespace engine
