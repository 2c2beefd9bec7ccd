#include "game/visual/VisualInstall.h"

#include "engine/core/World.h"
#include "game/visual/PlayEffectSound.h"
#include "game/visual/PlayerVolumes.h"
#include "game/visual/SlicedShaderProvide.h"
#include "game/visual/UIVemboAnimation.h"
#include "game/visual/VemboAnimation.h"

namespace game {

void installVisual(engine::World& world) {
    world.types().add<SlicedShaderProvide>("SlicedShaderProvide");
    // Fighters' and effects' templates of every layer carry it beside their audio sources.
    world.types().add<PlayEffectSound>("PlayEffectSound");
    world.types().add<VemboAnimation>("VemboAnimation");
    world.types().add<UIVemboAnimation>("UIVemboAnimation");
    if (!world.system<PlayerVolumes>())
        world.addSystem<PlayerVolumes>(world);
}

} // namespace game
