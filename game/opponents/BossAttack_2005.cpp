/*
 * Sets the light pillar's damage from skill 1 at start.
 */
#include "game/opponents/BossAttack_2005.h"

namespace game {

void BossAttack_2005::start() {
    BossAttack::start();
    if (skill1Effect && HasSkill(0))
        skill1Effect->SetAtkPoint(SkillPoint(0));
}

} // namespace game
