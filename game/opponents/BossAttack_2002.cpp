/*
 * Readies the blade's template at start, then throws one blade per call of SpawnSkill1Effect; a
 * hit during "atk" adds its own sound.
 */
#include "game/opponents/BossAttack_2002.h"

#include "game/fighters/ObjectSpawner.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossSound.h"
#include "game/opponents/SkillEffect.h"

namespace game {

void BossAttack_2002::start() {
    BossAttack::start();
    if (ObjectSpawner::share && skill1EffectTemplate)
        ObjectSpawner::share->Init(skill1EffectTemplate);
}

void BossAttack_2002::SpawnSkill1Effect() {
    if (!ObjectSpawner::share || !skill1EffectTemplate || !atkPos || !boss)
        return;
    if (!HasSkill(0))
        return;
    // The blade starts 1 above atkPos along y.
    engine::Vec3 at = atkPos->position() + engine::Vec3{0, 1, 0};
    engine::GameObject* blade = ObjectSpawner::share->SpawnOne(skill1EffectTemplate, at);
    SkillEffect* effect = blade ? blade->getComponent<SkillEffect>() : nullptr;
    if (!effect)
        return;
    // Set on each throw, so the blade carries the record's damage and the boss's driction of that
    // moment.
    effect->SetAtkPoint(SkillPoint(0));
    effect->SetDriction(boss->driction);
}

void BossAttack_2002::OnHiOn() {
    if (boss && boss->bossSound && boss->IsCurrentAnimaName("atk"))
        boss->bossSound->PlaySound(sound_atk_00, true);
}

} // namespace game
