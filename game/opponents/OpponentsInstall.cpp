#include "game/opponents/OpponentsInstall.h"

#include "engine/core/World.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/BossBloodHelper.h"
#include "game/opponents/BossHelper.h"
#include "game/opponents/BossSound.h"

namespace game {

void installOpponents(engine::World& world) {
    auto& types = world.types();
    types.add<Boss>("Boss");
    types.add<BossSound>("BossSound");
    types.add<BossHelper>("BossHelper");
    types.add<BossBloodHelper>("BossBloodHelper");
    types.add<BossAttack>("BossAttack");
}

} // namespace game
