/*
 * Builds the parts of the settings pages as child objects carrying engine UI components. A part
 * starts with place() or fill(), which set its rectangle; box() and label() add what is drawn, and
 * button() and slider() are assembled from those. Nothing is kept here: the returned references
 * point at objects and components that belong to the parent's world.
 */
#include "game/frontend/SettingsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

// With anchors and pivot all at the middle, the position is an offset from the parent's centre and
// sizeDelta is the full size: {200, 40} at {0, 0} spans -100 to 100 across and -20 to 20 up.
GameObject& SettingsWidgets::place(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& o = parent.world().createObject(name, &parent);
    auto& rt = engine::RectTransform::require(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
}

// The anchors sit on the parent's corners, so sizeDelta is added to the parent's size and zero
// means exactly as large.
GameObject& SettingsWidgets::fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.world().createObject(name, &parent);
    auto& rt = engine::RectTransform::require(o);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    return o;
}

engine::Image& SettingsWidgets::box(GameObject& object, engine::Color color) {
    auto& image = object.addComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& SettingsWidgets::label(GameObject& parent, const std::string& name, const std::string& text,
                                     Vec2 centre, Vec2 size, int fontSize, bool left) {
    auto& t = place(parent, name, centre, size).addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = kInk;
    t.outlineColor = {0, 0, 0, 0.8f};
    t.outlineWidth = 1;
    t.alignment = left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter;
    return t;
}

engine::Button& SettingsWidgets::button(GameObject& parent, const std::string& name, const std::string& text,
                                        Vec2 centre, Vec2 size, std::function<void()> onClick) {
    GameObject& o = place(parent, name, centre, size);
    box(o, kRow);
    auto& b = o.addComponent<engine::Button>();
    b.onClick.addListener(std::move(onClick));
    label(o, "label", text, {0, 0}, size, 22);
    return b;
}

engine::Slider& SettingsWidgets::slider(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                                        float max, float value, std::function<void(float)> onChange) {
    GameObject& o = place(parent, name, centre, size);
    box(o, {0.05f, 0.05f, 0.07f, 1});
    GameObject& fillArea = fill(o, "fill");
    // Left out of raycasts, so a press on the filled part reaches the slider's box behind it.
    box(fillArea, kAccent).raycastTarget = false;
    auto& s = o.addComponent<engine::Slider>();
    s.minValue = 0;
    s.maxValue = max;
    s.fillRect = &engine::RectTransform::require(fillArea);
    // Set before the listener is added, so the starting value is not reported to onChange.
    s.setValue(value);
    engine::Slider* self = &s;
    // The event carries no value, so the listener reads it back from the slider.
    s.onValueChanged.addListener([self, onChange = std::move(onChange)] { onChange(self->value()); });
    return s;
}

} // namespace game
