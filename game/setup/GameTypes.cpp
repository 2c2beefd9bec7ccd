/*
 * Sets a world up with its component types and systems, and opens a fight by level.
 * registerAllTypes runs the engine's installers, then those of the data store and the host, and
 * ends with registerGameTypes for the game's own folders.
 */
#include "game/setup/GameTypes.h"

#include "engine/anim/AnimInstall.h"
#include "engine/audio/AudioInstall.h"
#include "engine/core/World.h"
#include "engine/joystick/JoystickInstall.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/pool/PoolInstall.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/SceneInstall.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/UiInstall.h"
#include "game/controls/ControlsInstall.h"
#include "game/data/GameDataInstall.h"
#include "game/data/GameSetting.h"
#include "game/fighters/FightersInstall.h"
#include "game/frontend/FrontendInstall.h"
#include "game/host/GameHostInstall.h"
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

void registerAllTypes(engine::World& world) {
    engine::installScene(world);
    engine::installRender(world);
    engine::installUi(world);
    engine::installJoystick(world);
    engine::installAnim(world);
    engine::installAudio(world);
    engine::installTween(world);
    engine::installPhysics(world);
    engine::installPool(world);
    installGameData(world);
    installGameHost(world);
    registerGameTypes(world);
}

// The level has to be stored before the scene loads, because Map picks its backdrop from
// GameSetting::currentLevelId in its preload: level 3 gives backdrop 1.
bool startLevel(engine::World& world, int level) {
    // As a selection screen does: choose the level, then open the fight.
    GameSetting::currentLevelId = level;
    world.log().info("starting level ", level);
    int fight = world.scenes().buildIndexOf("fight");
    // Index 0 is a valid scene, hence the test for >= 0. A negative index means the name was not
    // found in the build list, and the scene is then asked for by its name.
    return fight >= 0 ? world.scenes().loadNow(fight) : world.scenes().loadNow("fight");
}

} // namespace game
