/*
 * Fills the world's type table with four components, each under the string that scene data uses
 * for it, so changing a string breaks that data.
 */
#include "game/presentation/PresentationInstall.h"

#include "engine/core/World.h"
#include "game/presentation/HeroDamageTip.h"
#include "game/presentation/HitStop.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"

namespace game {

void installPresentation(engine::World& world) {
    auto& types = world.types();
    types.add<Map>("Map");
    types.add<MainCamera>("MainCamera");
    types.add<HeroDamageTip>("HeroDamageTip");
    types.add<HitStop>("HitStop");
}

} // namespace game
