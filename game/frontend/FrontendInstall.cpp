#include "game/frontend/FrontendInstall.h"

#include "engine/core/World.h"

namespace game {

void installFrontend(engine::World& world) {
    [[maybe_unused]] auto& types = world.types();
}

} // namespace game
