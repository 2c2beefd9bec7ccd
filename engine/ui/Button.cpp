/*
 * Follows one pressing pointer at a time and derives the tint from the resulting state. Pointer
 * down claims pressPointer_, enter and exit of that same pointer flip pointerInside_, and up frees
 * it. Handlers change the state first and call applyTint() after, as it reads those fields.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::awake() {
    if (!targetGraphic)
        targetGraphic = Handle<Graphic>(getComponent<Graphic>());
    applyTint();
}

void Button::onEnable() {
    applyTint();
}

void Button::onDisable() {
    // Without this reset, a press whose release never arrives would keep pressPointer_ taken and
    // block later presses.
    pressPointer_ = -1;
    pointerInside_ = false;
    applyTint();
}

void Button::setInteractable(bool on) {
    if (on == interactable_)
        return;
    interactable_ = on;
    if (!on)
        pressPointer_ = -1;
    applyTint();
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled())
        return;
    onClick.invoke();
}

void Button::onPointerDown(const PointerEventData& e) {
    // While one pointer holds the button, a second one is ignored; -1 means no pointer, so valid
    // ids start at 0.
    if (!interactable_ || pressPointer_ >= 0)
        return;
    pressPointer_ = e.pointerId;
    pointerInside_ = true;
    applyTint();
    // Runs last, so changes a listener makes to the button are not overwritten here.
    if (clickOnPress)
        click();
}

void Button::onPointerUp(const PointerEventData& e) {
    if (e.pointerId != pressPointer_)
        return;
    pressPointer_ = -1;
    applyTint();
}

void Button::onPointerClick(const PointerEventData& e) {
    (void)e;
    if (clickOnPress)
        return; // it ran when the pointer went down
    click();
}

void Button::onPointerEnter(const PointerEventData& e) {
    if (e.pointerId == pressPointer_) {
        pointerInside_ = true;
        applyTint();
    }
}

void Button::onPointerExit(const PointerEventData& e) {
    if (e.pointerId == pressPointer_) {
        pointerInside_ = false;
        applyTint();
    }
}

void Button::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    if (!interactable_)
        g->setTint(disabledColor);
    else if (pressed() && isActiveAndEnabled())
        g->setTint(pressedColor);
    else
        g->setTint(normalColor);
}

} // namespace engine
