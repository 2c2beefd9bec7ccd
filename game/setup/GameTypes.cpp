#include "game/setup/GameTypes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/CheckOrder.h"
#include "game/fighters/MyShadow.h"
#include "game/frontend/FrontendInstall.h"
#include "game/match/GameManager.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"

namespace game {

void registerGameTypes(engine::World& world) {
    auto& types = world.types();
    types.add<Actor>("Actor");
    types.add<MyShadow>("MyShadow");
    types.add<CharacterHelper>("CharacterHelper");
    types.add<CheckOrder>("CheckOrder");
    types.add<Map>("Map");
    types.add<MainCamera>("MainCamera");
    types.add<GameManager>("GameManager");
    installFrontend(world);
}

bool startLevel(engine::World& world, int level) {
    // As a selection screen does: choose the level, then open the fight.
    GameSetting::currentLevelId = level;
    world.log().info("starting level ", level);
    int fight = world.scenes().buildIndexOf("fight");
    return fight >= 0 ? world.scenes().loadNow(fight) : world.scenes().loadNow("fight");
}

} // namespace game
