#include "game/visual/VisualInstall.h"

#include "engine/core/World.h"

namespace game {

void installVisual(engine::World& world) {
    [[maybe_unused]] auto& types = world.types();
}

} // namespace game
