#pragma once
// The answer to a press on a locked level, the same on the disc and on the card row: the plate's
// padlock or the card tilts one way, then the other, then stands upright again, in 0.3 s. A built
// sequence plays at once; keep it (auto-kill off, paused) to restart it on every press.

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace engine {
class World;
}

namespace game {

class LockShake {
public:
    static engine::Sequence build(engine::World& world, engine::GameObject& target);
};

} // namespace game
