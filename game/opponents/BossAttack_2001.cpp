/*
 * Gives the ground wave its damage at start, writing the effect's atkPoint directly.
 */
#include "game/opponents/BossAttack_2001.h"

#include "game/opponents/Boss.h"

namespace game {

void BossAttack_2001::start() {
    BossAttack::start();
    if (skill1Effect && HasSkill(0))
        skill1Effect->atkPoint = SkillPoint(0);
}

} // namespace game
