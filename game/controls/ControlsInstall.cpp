#include "game/controls/ControlsInstall.h"

#include "engine/core/World.h"

namespace game {

void installControls(engine::World& world) {
    [[maybe_unused]] auto& types = world.types();
}

} // namespace game
