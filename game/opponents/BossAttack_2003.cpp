#include "game/opponents/BossAttack_2003.h"

#include "game/fighters/CharacterHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossSound.h"

namespace game {

void BossAttack_2003::Skill1Attack() {
    if (HasSkill(0))
        OnMakeAtk(true, SkillPoint(0), false);
    // The slam shakes the screen and booms whether it hits or not.
    if (CharacterHelper::share)
        CharacterHelper::share->OnScreenShake.raise(boss);
    if (boss && boss->bossSound)
        boss->bossSound->PlaySound(sound_skill1, true);
}

void BossAttack_2003::Skill2Attack() {
    if (HasSkill(1))
        OnMakeAtk(true, SkillPoint(1), true);
}

} // namespace game
