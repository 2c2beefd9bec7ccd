#pragma once
// Put on a UI control near the joystick's half of the screen: while a finger is down on it, a dynamic
// joystick ignores touches, so pressing the control never makes a joystick spring up under the
// finger. A fixed joystick is left alone.

#include "engine/core/Component.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class EJRefence : public engine::Component, public engine::PointerHandler {
public:
    // The fight's joystick; when the scene sets none, the match manager's.
    engine::Handle<engine::VirtualJoystick> myJoystick;

    void start() override;
    void onPointerDown(const engine::PointerEventData& eventData) override;
    void onPointerUp(const engine::PointerEventData& eventData) override;
    void onPointerExit(const engine::PointerEventData& eventData) override;

    static void reflect(engine::TypeBuilder<EJRefence>& t) { t.field("myJoystick", &EJRefence::myJoystick); }
};

} // namespace game
