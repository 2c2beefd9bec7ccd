/*
 * Registers six component types with the world, each under the name a scene's "type" entry uses,
 * so it has to run before a scene naming one of them is built.
 */
#include "game/controls/ControlsInstall.h"

#include "engine/core/World.h"
#include "game/controls/ButtonControl.h"
#include "game/controls/EJRefence.h"
#include "game/controls/OnThumbpadDrag.h"
#include "game/controls/PadHints.h"
#include "game/controls/PadLayout.h"
#include "game/controls/SkillButton.h"

namespace game {

void installControls(engine::World& world) {
    auto& types = world.types();
    types.add<ButtonControl>("ButtonControl");
    types.add<SkillButton>("SkillButton");
    types.add<OnThumbpadDrag>("OnThumbpadDrag");
    types.add<EJRefence>("EJRefence");
    types.add<PadLayout>("PadLayout");
    types.add<PadHints>("PadHints");
}

} // namespace game
