#include "game/fighters/FightersInstall.h"

#include "engine/core/World.h"
#include "game/fighters/Actor.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/CheckOrder.h"
#include "game/fighters/MyShadow.h"

namespace game {

void installFighters(engine::World& world) {
    auto& types = world.types();
    types.add<Actor>("Actor");
    types.add<MyShadow>("MyShadow");
    types.add<CharacterHelper>("CharacterHelper");
    types.add<CheckOrder>("CheckOrder");
}

} // namespace game
