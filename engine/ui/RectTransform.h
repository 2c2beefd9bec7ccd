#pragma once
// The rectangle of a UI element inside its parent's rectangle (canvas units, y up):
//
//   anchorMin, anchorMax  fractions of the parent's rectangle; equal anchors pin the element to a
//                         point, different ones stretch it with the parent
//   pivot                 the element's own reference point, a fraction of its rectangle
//   anchoredPosition      the pivot's offset from the anchor point (the anchors' rectangle at pivot)
//   sizeDelta             the size minus the anchors' span (with equal anchors: the size itself)
//
// The object's Transform still counts: its local position (x, y) is added to anchoredPosition, and
// its local scale (x, y; negative mirrors) scales the element and everything below it about the pivot,
// so position and scale tweens work on UI elements. Rotation is not applied to UI layout.
// An object under a canvas without a RectTransform fills its parent's rectangle.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // The frame of an element under its parent's frame; rt null: it fills the parent.
    static UiFrame layout(const UiFrame& parent, const RectTransform* rt, const Transform& transform);
    // The frame of any object now: its canvas's root frame for a canvas, the laid-out frame for an
    // object under one, the whole screen at 1:1 for an object under no canvas.
    static UiFrame frameOf(const GameObject& object);
    // The RectTransform of an object, added when it has none (point anchors at the parent's centre).
    static RectTransform& require(GameObject& object);

    UiFrame frame() const { return frameOf(gameObject()); }
    Rect screenRect() const { return frame().screenRect(); }
    // The element's size in its own local units.
    Vec2 size() const { return frame().rect.size(); }
    // A screen point (pixels, bottom-left origin) in the element's local units (origin at its pivot).
    Vec2 screenToLocal(Vec2 screenPoint) const { return frame().toLocal(screenPoint); }
    bool containsScreenPoint(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }

    // Moves the pivot onto a screen point by changing anchoredPosition.
    void setScreenPosition(Vec2 screenPoint);
    // Sets sizeDelta so that the element's size becomes `size` (local units).
    void setSize(Vec2 size);
    void setAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    void setSizeDelta(Vec2 s) { sizeDelta = s; }

    static void reflect(TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin);
        t.field("anchorMax", &RectTransform::anchorMax);
        t.field("pivot", &RectTransform::pivot);
        t.field("anchoredPosition", &RectTransform::anchoredPosition);
        t.field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    UiFrame parentFrame() const;
};

} // namespace engine
