/*
 * Copies skill 1's damage into the petal storm's effect at start.
 */
#include "game/opponents/BossAttack_2004.h"

namespace game {

void BossAttack_2004::start() {
    BossAttack::start();
    if (skill1Effect && HasSkill(0))
        skill1Effect->SetAtkPoint(SkillPoint(0));
}

} // namespace game
