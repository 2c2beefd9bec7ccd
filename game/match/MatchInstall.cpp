/*
 * Binds each match component class to the string that scene data gives as its "type", so a string
 * changed here must change in the scenes too; PadClearance has only static functions and needs no
 * entry.
 */
#include "game/match/MatchInstall.h"

#include "engine/core/World.h"
#include "game/match/GameManager.h"
#include "game/match/GameResultHelper.h"
#include "game/match/PauseHelper.h"
#include "game/match/ReadyGo.h"
#include "game/match/Supplies.h"
#include "game/match/SupplyHelper.h"
#include "game/match/TimeHelper.h"

namespace game {

void installMatch(engine::World& world) {
    auto& types = world.types();
    types.add<GameManager>("GameManager");
    types.add<TimeHelper>("TimeHelper");
    types.add<SupplyHelper>("SupplyHelper");
    types.add<Supplies>("Supplies");
    types.add<GameResultHelper>("GameResultHelper");
    types.add<ReadyGo>("ReadyGo");
    types.add<PauseHelper>("PauseHelper");
}

} // namespace game
