/*
 * Works out where a UI element lies by composing frames from the root down. frameOf() climbs the
 * parents until it meets an enabled canvas or the top object, then layout() places each element in
 * its parent's frame on the way back. No frame is kept here, so each request climbs again and sees
 * current values. The setters run the same sums backwards and must change along with layout().
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Anchor corners of an element in its parent's local units.
void anchorCorners(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2& lo, Vec2& hi) {
    Vec2 origin{parent.x, parent.y};
    lo = origin + mul(anchorMin, parent.size());
    hi = origin + mul(anchorMax, parent.size());
}

// The rectangle is centred on its origin, which sits at mid-screen; local (0, 0) is therefore the
// middle of the screen.
UiFrame screenFrame(const World& world) {
    Vec2 screen = world.screenSize();
    return UiFrame{Rect{-screen.x / 2, -screen.y / 2, screen.x, screen.y}, screen * 0.5f, Vec2{1, 1}};
}

} // namespace

UiFrame RectTransform::layout(const UiFrame& parent, const RectTransform* rt, const Transform& transform) {
    Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0, 0};
    Vec2 anchorMax = rt ? rt->anchorMax : Vec2{1, 1};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 anchored = rt ? rt->anchoredPosition : Vec2{};
    Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{};

    Vec2 lo, hi;
    anchorCorners(parent.rect, anchorMin, anchorMax, lo, hi);
    // With anchors spanning 800 units, a sizeDelta of -20 gives a width of 780.
    Vec2 size = (hi - lo) + sizeDelta;
    Vec2 pivotInParent = lo + mul(hi - lo, pivot) + anchored + transform.localPosition().xy();
    Vec2 localScale = transform.localScale().xy();

    UiFrame f;
    // The rectangle is laid around the pivot, so the pivot is local (0, 0) and scaling leaves it
    // in place.
    f.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.origin = parent.toScreen(pivotInParent);
    f.scale = mul(parent.scale, localScale);
    // The turn about the screen's normal (z); a mirrored parent turns its children the other way.
    float turn = transform.localEulerAngles().z * kDegToRad;
    f.rotation = parent.rotation + (parent.scale.x * parent.scale.y < 0 ? -turn : turn);
    return f;
}

UiFrame RectTransform::frameOf(const GameObject& object) {
    // A disabled canvas does not end the climb: it is laid out like any other element.
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled())
        return canvas->rootFrame();
    if (!object.parent())
        return screenFrame(object.world());
    return layout(frameOf(*object.parent()), object.getComponent<RectTransform>(), object.transform());
}

RectTransform& RectTransform::require(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>())
        return *rt;
    return object.addComponent<RectTransform>();
}

UiFrame RectTransform::parentFrame() const {
    const GameObject* parent = gameObject().parent();
    return parent ? frameOf(*parent) : screenFrame(world());
}

void RectTransform::setScreenPosition(Vec2 screenPoint) {
    if (getComponent<Canvas>())
        return; // a canvas always covers the screen
    UiFrame parent = parentFrame();
    Vec2 lo, hi;
    anchorCorners(parent.rect, anchorMin, anchorMax, lo, hi);
    // Where layout() would put the pivot with no offsets; the local position comes off below
    // because layout() adds it too.
    Vec2 reference = lo + mul(hi - lo, pivot);
    anchoredPosition = parent.toLocal(screenPoint) - reference - transform().localPosition().xy();
}

void RectTransform::setSize(Vec2 size) {
    UiFrame parent = parentFrame();
    Vec2 lo, hi;
    anchorCorners(parent.rect, anchorMin, anchorMax, lo, hi);
    sizeDelta = size - (hi - lo);
}

} // namespace engine
