/*
 * Adds the fifteen component types of the opponents to one world's type table, each under a string
 * equal to its class name. The strings are plain literals that the compiler does not compare with
 * the class, so renaming a class leaves its registered name as it was. A boss with a new
 * BossAttack subclass needs its own include and its own line here, besides a reflect function that
 * inherits BossAttack as the six numbered ones do.
 */
#include "game/opponents/OpponentsInstall.h"

#include "engine/core/World.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/BossAttack_2001.h"
#include "game/opponents/BossAttack_2002.h"
#include "game/opponents/BossAttack_2003.h"
#include "game/opponents/BossAttack_2004.h"
#include "game/opponents/BossAttack_2005.h"
#include "game/opponents/BossAttack_2006.h"
#include "game/opponents/BossBloodHelper.h"
#include "game/opponents/BossHelper.h"
#include "game/opponents/BossSound.h"
#include "game/opponents/Skill3EffectController.h"
#include "game/opponents/SkillEffect.h"
#include "game/opponents/SkillEffect01.h"
#include "game/opponents/SpawnManager.h"

namespace game {

void installOpponents(engine::World& world) {
    world.types().add<SpawnManager>("SpawnManager");
    world.types().add<SkillEffect>("SkillEffect");
    world.types().add<SkillEffect01>("SkillEffect01");
    world.types().add<Skill3EffectController>("Skill3EffectController");
    world.types().add<Boss>("Boss");
    world.types().add<BossSound>("BossSound");
    world.types().add<BossHelper>("BossHelper");
    world.types().add<BossBloodHelper>("BossBloodHelper");
    world.types().add<BossAttack>("BossAttack");
    world.types().add<BossAttack_2001>("BossAttack_2001");
    world.types().add<BossAttack_2002>("BossAttack_2002");
    world.types().add<BossAttack_2003>("BossAttack_2003");
    world.types().add<BossAttack_2004>("BossAttack_2004");
    world.types().add<BossAttack_2005>("BossAttack_2005");
    world.types().add<BossAttack_2006>("BossAttack_2006");
}

} // namespace game
