#include "game/opponents/OpponentsInstall.h"

#include "engine/core/World.h"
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
}

} // namespace game
