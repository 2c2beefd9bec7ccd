#pragma once
// The joystick's dragged look: while a finger drags it, its thumb grows by 10 and shows the drag
// picture; when the finger lifts, the sizes it had when the scene started and the rest picture return.
// It listens to the joystick on its own object only while enabled.

#include <memory>

#include "engine/core/Component.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class OnThumbpadDrag : public engine::Component {
public:
    // How much larger the thumb is while dragged, in the joystick's canvas units.
    static constexpr float kDragGrowth = 10;

    std::shared_ptr<const engine::Sprite> center_drag;
    std::shared_ptr<const engine::Sprite> center;
    engine::Handle<engine::VirtualJoystick> myJoystick;
    float toucheSize = 30;
    float ZoneRadius = 65;
    float touchSize_drag = 30;
    float ZoneRadius_drag = 65;

    void OnJoystickStart(const engine::JoystickMove& move);
    void OnJoystickMove(const engine::JoystickMove& move);
    void OnJoystickMoveEnd(const engine::JoystickMove& move);

    void onEnable() override;
    void start() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<OnThumbpadDrag>& t) {
        t.field("center_drag", &OnThumbpadDrag::center_drag);
        t.field("center", &OnThumbpadDrag::center);
        t.field("toucheSize", &OnThumbpadDrag::toucheSize);
        t.field("ZoneRadius", &OnThumbpadDrag::ZoneRadius);
        t.field("touchSize_drag", &OnThumbpadDrag::touchSize_drag);
        t.field("ZoneRadius_drag", &OnThumbpadDrag::ZoneRadius_drag);
    }

private:
    void dragLook();
    // The joystick whose events are heard now; null while not subscribed.
    engine::Handle<engine::VirtualJoystick> heard_;
};

} // namespace game
