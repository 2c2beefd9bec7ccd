#include "game/match/MatchInstall.h"

#include "engine/core/World.h"
#include "game/match/GameManager.h"

namespace game {

void installMatch(engine::World& world) {
    auto& types = world.types();
    types.add<GameManager>("GameManager");
}

} // namespace game
