/*
 * Answers the swordsman's clips with separate events for sound and for damage, so the frames
 * chosen in a clip decide how the two fall together. Damage goes through the base's OnMakeAtk, and
 * two of the blows change a reach field for that one call and put it back. OnHiOn then adds the
 * sound of a hit that landed.
 */
#include "game/opponents/BossAttack_2006.h"

#include "engine/scene/FieldCodec.h"
#include "game/fighters/CharacterHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossSound.h"

namespace game {

void BossAttack_2006::reflect(engine::TypeBuilder<BossAttack_2006>& t) {
    t.inherit<BossAttack>();
    t.field("atk_hit", &BossAttack_2006::atk_hit);
    t.field("atk_hit_heavy", &BossAttack_2006::atk_hit_heavy);
    t.field("atk_hitOn", &BossAttack_2006::atk_hitOn);
    t.field("skill1_air", &BossAttack_2006::skill1_air);
    t.field("skill1_burst", &BossAttack_2006::skill1_burst);
    t.field("skill1_hit_air", &BossAttack_2006::skill1_hit_air);
    t.field("skill1_hitOn", &BossAttack_2006::skill1_hitOn);
    t.field("skill2_air", &BossAttack_2006::skill2_air);
    t.field("skill2_burst", &BossAttack_2006::skill2_burst);
    t.field("skill2_bomb", &BossAttack_2006::skill2_bomb);
    t.method("Event_Atk_Sound", &BossAttack_2006::Event_Atk_Sound);
    t.method("Event_Skill1_0", &BossAttack_2006::Event_Skill1_0);
    t.method("Event_Skill1_1", &BossAttack_2006::Event_Skill1_1);
    t.method("Skill1Attack", &BossAttack_2006::Skill1Attack);
    t.method("Event_Skill2_0", &BossAttack_2006::Event_Skill2_0);
    t.method("Skill2Attack", &BossAttack_2006::Skill2Attack);
    t.method("Event_Skill2_1", &BossAttack_2006::Event_Skill2_1);
}

// A missing boss or bossSound costs only the sound; the blow itself does not depend on it.
void BossAttack_2006::play(const Clip& clip) {
    if (boss && boss->bossSound)
        boss->bossSound->PlaySound(clip, true);
}

void BossAttack_2006::MakeBigAttack() {
    // The heavy cut sweeps a deeper lane than the template's depth reach, for this one test only.
    float kept = atk_dis_offset_y;
    // Assigned, not added: a template value of 0.4 gives 1.0 during the test and is 0.4 again
    // afterwards. OnMakeAtk takes no reach argument, so the field has to carry it.
    atk_dis_offset_y = 1.0f;
    OnMakeAtk(true);
    atk_dis_offset_y = kept;
}

void BossAttack_2006::Event_Atk_Sound(int i) {
    play(i != 0 ? atk_hit_heavy : atk_hit);
}

void BossAttack_2006::Event_Skill1_0() {
    // The arena fades to black over a second while he gathers for the dash.
    if (CharacterHelper::share)
        CharacterHelper::share->OnArenaTint.raise(engine::Color(0, 0, 0, 1), 1.0f);
    // Asked for first, so the air clip has first claim on a free source and the burst takes what
    // is left.
    play(skill1_air);
    play(skill1_burst);
}

void BossAttack_2006::Event_Skill1_1() {
    play(skill1_hit_air);
}

void BossAttack_2006::Skill1Attack() {
    if (HasSkill(0))
        OnMakeAtk(true, SkillPoint(0), true);
}

void BossAttack_2006::Event_Skill2_0() {
    play(skill2_burst);
    play(skill2_air);
}

void BossAttack_2006::Skill2Attack() {
    if (!HasSkill(1))
        return;
    // The rend reaches 2.0 further than his other blows.
    float kept = atk_dis_offset;
    // Added to the template's value, so 0.5 becomes 2.5 for this test. The skill check comes
    // before it, so an early return leaves the field unchanged.
    atk_dis_offset += 2.0f;
    OnMakeAtk(true, SkillPoint(1), true);
    atk_dis_offset = kept;
}

void BossAttack_2006::Event_Skill2_1() {
    play(skill2_bomb);
}

// Runs after every hit, so one blow may ask for its sound more than once. Animations other than
// these two add no hit sound here.
void BossAttack_2006::OnHiOn() {
    if (!boss)
        return;
    if (boss->IsCurrentAnimaName("atk"))
        play(atk_hitOn);
    else if (boss->IsCurrentAnimaName("skill1"))
        play(skill1_hitOn);
}

} // namespace game
