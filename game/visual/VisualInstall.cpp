#include "game/visual/VisualInstall.h"

#include "engine/core/World.h"
#include "game/visual/SlicedShaderProvide.h"

namespace game {

void installVisual(engine::World& world) {
    auto& types = world.types();
    types.add<SlicedShaderProvide>("SlicedShaderProvide");
}

} // namespace game
