#pragma once
// A value between minValue and maxValue (0 and 1 unless set) picked by pressing or dragging a pointer
// along the slider's rectangle. The optional fill rectangle stretches from the start to the value and
// the optional handle sits at the value (both by their anchors, inside their parents' rectangles).
// onValueChanged runs whenever the value changes (read the new one with value()).

#include <array>

#include "engine/core/CallList.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

constexpr auto enumNames(SliderDirection) {
    using N = EnumName<SliderDirection>;
    return std::array{
        N{"LeftToRight", SliderDirection::LeftToRight}, N{"RightToLeft", SliderDirection::RightToLeft},
        N{"BottomToTop", SliderDirection::BottomToTop}, N{"TopToBottom", SliderDirection::TopToBottom}};
}

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    CallList onValueChanged;

    float value() const { return value_; }
    // Clamped to the range; runs onValueChanged when the value changes.
    void setValue(float v);
    void SetValue(float v) { setValue(v); }
    // The value as a fraction of the range (0..1).
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void awake() override;
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;

    static void reflect(TypeBuilder<Slider>& t) {
        t.field("minValue", &Slider::minValue);
        t.field("maxValue", &Slider::maxValue);
        t.field("value", &Slider::value_);
        t.field("direction", &Slider::direction);
        t.field("fillRect", &Slider::fillRect);
        t.field("handleRect", &Slider::handleRect);
        t.field("interactable", &Slider::interactable_);
        t.field("onValueChanged", &Slider::onValueChanged);
        t.method("SetValue", &Slider::SetValue);
    }

private:
    float lo() const { return std::min(minValue, maxValue); }
    float hi() const { return std::max(minValue, maxValue); }
    void setFromPointer(Vec2 screenPoint);
    void updateVisuals();

    float value_ = 0;
    bool interactable_ = true;
};

} // namespace engine
