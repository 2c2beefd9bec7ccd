#include "game/opponents/OpponentsInstall.h"

#include "engine/core/World.h"

namespace game {

void installOpponents(engine::World& world) {
    [[maybe_unused]] auto& types = world.types();
}

} // namespace game
