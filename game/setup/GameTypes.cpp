#include "game/setup/GameTypes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/controls/ControlsInstall.h"
#include "game/data/GameSetting.h"
#include "game/fighters/FightersInstall.h"
#include "game/frontend/FrontendInstall.h"
#include "game/match/MatchInstall.h"
#include "game/opponents/OpponentsInstall.h"
#include "game/presentation/PresentationInstall.h"
#include "game/visual/VisualInstall.h"

namespace game {

void registerGameTypes(engine::World& world) {
    // Bottom layer first, so a type is known before the folders above it name it.
    installVisual(world);
    installFighters(world);
    installOpponents(world);
    installPresentation(world);
    installMatch(world);
    installControls(world);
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
