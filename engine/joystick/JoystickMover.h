#pragma once
// Moves its object by a virtual joystick's axis at a speed, inside optional bounds: the smallest use
// of a joystick, and what the showcase drives a sprite with.

#include "engine/core/Component.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class JoystickMover : public Component {
public:
    Handle<VirtualJoystick> joystick;
    float speed = 2; // world units per second at full tilt
    Rect bounds{};   // world rectangle it stays in; empty: anywhere

    void update() override;

    static void reflect(TypeBuilder<JoystickMover>& t) {
        t.field("joystick", &JoystickMover::joystick);
        t.field("speed", &JoystickMover::speed);
        t.field("bounds", &JoystickMover::bounds);
    }
};

} // namespace engine
