#pragma once
// The pointer events of a UI element. A component that wants them derives from PointerHandler as
// well as Component and overrides the ones it needs:
//
//   class PressCounter : public engine::Component, public engine::PointerHandler {
//   public:
//       int presses = 0;
//       void onPointerDown(const engine::PointerEventData&) override { ++presses; }
//   };
//
// Delivery (UiSystem): a pointer's down goes to the topmost raycast-target graphic under it, then up
// its parents to the first object that has an enabled pointer handler (so a text inside a button
// lets the button take the press). That object is the pointer's press target: it gets the drags while
// the pointer is held and the up wherever the pointer is released, and a click when the pointer is
// released over an element whose press target is the same object. Enter and exit go to every object
// from the element under the pointer up to its canvas as the pointer comes and goes; a finger that
// lifts exits everything it was over. Each pointer (mouse, every finger) is tracked on its own.

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    // The held pointer moved (sent to the press target).
    virtual void onDrag(const PointerEventData&) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

} // namespace engine
