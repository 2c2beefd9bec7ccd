#include "game/setup/GameTypes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace game {

void registerGameTypes(engine::World& /*world*/) {
    // The game's components are added here as they land.
}

} // namespace game

namespace game {

bool startLevel(engine::World& world, int level) {
    // Until the fight lands, a level starts the scene named "fight" when there is one.
    world.log().info("starting level ", level);
    return world.scenes().loadNow("fight");
}

} // namespace game
