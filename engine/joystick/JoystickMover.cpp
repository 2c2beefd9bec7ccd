/*
 * Each update adds axis times speed times frame time to the object's position, then clamps x and
 * y.
 */
#include "engine/joystick/JoystickMover.h"

#include <algorithm>

namespace engine {

void JoystickMover::update() {
    if (!joystick)
        return;
    Vec2 axis = joystick->axis();
    if (axis.x == 0 && axis.y == 0)
        return;
    // Axis (0.5, 0), speed 2 and a 0.02 s frame move it 0.02 units.
    Vec3 p = transform().position() + Vec3(axis * (speed * world().time().deltaTime()));
    if (bounds.width > 0 && bounds.height > 0) {
        p.x = std::clamp(p.x, bounds.xMin(), bounds.xMax());
        p.y = std::clamp(p.y, bounds.yMin(), bounds.yMax());
    }
    transform().setPosition(p);
}

} // namespace engine
