/*
 * Registers the front end's component types with the world, and swaps the scene that stands at the
 * selection index of the build list. chooseSelectionScreen works on its own copy of the list and
 * stores it only after both checks pass, so a refused choice changes nothing; the result tells the
 * caller which happened.
 */
#include "game/frontend/FrontendInstall.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/frontend/KeyboardMenu.h"
#include "game/frontend/LayoutHandle.h"
#include "game/frontend/Loading.h"
#include "game/frontend/MenuHelper.h"
#include "game/frontend/Platform.h"
#include "game/frontend/SelectBossAnimation.h"
#include "game/frontend/SelectBossManager.h"
#include "game/frontend/SelectHelper.h"
#include "game/frontend/SelectIcon.h"
#include "game/frontend/SelectVS.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/SplashHelper.h"
#include "game/frontend/Stage.h"

namespace game {

void installFrontend(engine::World& world) {
    auto& types = world.types();
    types.add<SplashHelper>("SplashHelper");
    types.add<MenuHelper>("MenuHelper");
    types.add<KeyboardMenu>("KeyboardMenu");
    types.add<SettingsScreen>("SettingsScreen");
    types.add<LayoutHandle>("LayoutHandle");
    types.add<Loading>("Loading");
    types.add<Platform>("Platform");
    types.add<SelectIcon>("SelectIcon");
    types.add<SelectVS>("SelectVS");
    types.add<SelectBossManager>("SelectBossManager");
    types.add<SelectBossAnimation>("SelectBossAnimation");
    types.add<SelectHelper>("SelectHelper");
    types.add<Stage>("Stage");
}

bool chooseSelectionScreen(engine::World& world, const std::string& choice) {
    const char* scene = nullptr;
    if (choice == "disc")
        scene = kDiscSelectionScene;
    else if (choice == "list")
        scene = kListSelectionScene;
    if (!scene) {
        world.log().warn("no selection screen called \"", choice, "\" (disc or list): keeping the default");
        return false;
    }
    auto& scenes = world.scenes();
    std::vector<std::string> list = scenes.buildList();
    auto index = static_cast<size_t>(GameSetting::level_select);
    // An index needs a list longer than itself: 2 needs three entries. A negative level_select
    // becomes a huge size_t in the cast and is refused here as well.
    if (list.size() <= index) {
        world.log().warn("the build list has no selection index ", index, ": cannot choose \"", choice, "\"");
        return false;
    }
    list[index] = scene;
    // The boot scene is passed back as it was, since setBuildList takes it along with the list.
    scenes.setBuildList(scenes.bootScene(), std::move(list));
    return true;
}

} // namespace game
