#pragma once
// A pressable UI element: a click (pointer down and up on it) runs its click list, the calls set in
// data plus the listeners code adds (onClick.addListener). With clickOnPress the list runs as the
// pointer goes down instead (a game pad's buttons answer on the frame of the touch) and the release
// does nothing more. While it is pressed its target graphic (by
// default the graphic on the same object) is tinted pressedColor; a button that is not interactable
// shows disabledColor and ignores presses, but still catches the pointer, so nothing under it gets it.

#include "engine/core/CallList.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    CallList onClick;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Runs the click list on pointer down rather than on the click that follows the release.
    bool clickOnPress = false;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressPointer_ >= 0 && pointerInside_; }
    // Runs the click list as a click would (keyboard shortcuts); nothing when not interactable.
    void click();
    void Click() { click(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;

    static void reflect(TypeBuilder<Button>& t) {
        t.field("onClick", &Button::onClick);
        t.field("interactable", &Button::interactable_);
        t.field("targetGraphic", &Button::targetGraphic);
        t.field("normalColor", &Button::normalColor);
        t.field("pressedColor", &Button::pressedColor);
        t.field("disabledColor", &Button::disabledColor);
        t.field("clickOnPress", &Button::clickOnPress);
        t.method("Click", &Button::Click);
    }

private:
    void applyTint();

    bool interactable_ = true;
    int pressPointer_ = -1;
    bool pointerInside_ = false;
};

} // namespace engine
