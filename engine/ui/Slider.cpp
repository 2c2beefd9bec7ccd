/*
 * Turns a press or drag into a fraction along the slider's screen rectangle, then into a value by
 * way of setNormalizedValue() and setValue(). The fill and handle anchors are derived from value_
 * by updateVisuals(), so code that changes value_ must call it afterwards.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::awake() {
    if (minValue > maxValue)
        log().warn("Slider on ", gameObject().path(), ": minValue ", minValue, " is above maxValue ",
                   maxValue, "; using the range between them");
    // Written directly, not through setValue(), so bringing a loaded value into range does not run
    // onValueChanged.
    value_ = std::clamp(value_, lo(), hi());
    updateVisuals();
}

void Slider::setValue(float v) {
    v = std::clamp(v, lo(), hi());
    // Compared after clamping: at 1 in a 0..1 range, setValue(5) stops here and runs no callbacks.
    if (v == value_)
        return;
    value_ = v;
    updateVisuals();
    // Last, so callbacks find the new value and the anchors already moved.
    onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    float range = hi() - lo();
    // An empty range reads as 0 instead of dividing by zero.
    return range > 0 ? (value_ - lo()) / range : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    setValue(lo() + math::clamp01(t) * (hi() - lo()));
}

void Slider::onPointerDown(const PointerEventData& e) {
    if (interactable_)
        setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (interactable_)
        setFromPointer(e.position);
}

void Slider::setFromPointer(Vec2 p) {
    Rect r = RectTransform::frameOf(gameObject()).screenRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? r.width : r.height;
    if (length <= 0)
        return;
    float t = horizontal ? (p.x - r.x) / length : (p.y - r.y) / length;
    // The fraction so far grows rightwards or upwards; reversed directions count from the other
    // end, so 0.2 becomes 0.8.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        switch (direction) {
        case SliderDirection::LeftToRight:
            fill->anchorMin = {0, 0};
            fill->anchorMax = {t, 1};
            break;
        case SliderDirection::RightToLeft:
            fill->anchorMin = {1 - t, 0};
            fill->anchorMax = {1, 1};
            break;
        case SliderDirection::BottomToTop:
            fill->anchorMin = {0, 0};
            fill->anchorMax = {1, t};
            break;
        case SliderDirection::TopToBottom:
            fill->anchorMin = {0, 1 - t};
            fill->anchorMax = {1, 1};
            break;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        bool horizontal =
            direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
        bool reversed =
            direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
        // Both anchors share this coordinate on the sliding axis, pinning the handle to a point:
        // RightToLeft at 0.25 puts it at x 0.75.
        float at = reversed ? 1 - t : t;
        handle->anchorMin = horizontal ? Vec2{at, 0} : Vec2{0, at};
        handle->anchorMax = horizontal ? Vec2{at, 1} : Vec2{1, at};
    }
}

} // namespace engine
