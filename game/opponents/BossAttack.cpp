#include "game/opponents/BossAttack.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "game/data/Vembo.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/ObjectSpawner.h"
#include "game/opponents/Boss.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void BossAttack::reflect(engine::TypeBuilder<BossAttack>& t) {
    t.field("atk_dis_offset", &BossAttack::atk_dis_offset);
    t.field("atk_dis_offset_y", &BossAttack::atk_dis_offset_y);
    t.method("MoveForward", &BossAttack::MoveForward);
    t.method("StopMove", &BossAttack::StopMove);
    t.method("CanDriction", &BossAttack::CanDriction);
    t.method("DontDrction", &BossAttack::DontDrction);
    t.method("CanDamage", &BossAttack::CanDamage);
    t.method("DontDamage", &BossAttack::DontDamage);
    t.method("ResetAtk", &BossAttack::ResetAtk);
    t.method("ResetSkill", &BossAttack::ResetSkill);
    t.method("CancelAttack", &BossAttack::CancelAttack);
    t.method("MakeAttack", &BossAttack::MakeAttack);
    t.method("MakeBigAttack", &BossAttack::MakeBigAttack);
    t.method("MatkAttack_DonUseDriction", &BossAttack::MatkAttack_DonUseDriction);
    t.method("MatkBigAttack_DonUseDriction", &BossAttack::MatkBigAttack_DonUseDriction);
}

void BossAttack::awake() {
    mTransform = &transform();
    engine::GameObject* root = gameObject().parent();
    if (root) {
        boss = root->getComponent<Boss>();
        if (engine::GameObject* pos = root->find("atkPos"))
            atkPos = &pos->transform();
    }
    if (!boss)
        log().warn("the boss attack on ", gameObject().path(), " has no Boss on its parent");
}

void BossAttack::start() {
    hitEffect = world().resources().load<engine::Template>(kHitEffect);
    if (ObjectSpawner::share && hitEffect)
        ObjectSpawner::share->InitEffect(hitEffect);
}

// --- clip events ---

void BossAttack::MoveForward(float h) {
    if (boss)
        boss->MoveForward(h);
}
void BossAttack::StopMove() {
    if (boss)
        boss->StopMove();
}
void BossAttack::CanDriction() {
    if (boss)
        boss->canDriction = true;
}
void BossAttack::DontDrction() {
    if (boss)
        boss->canDriction = false;
}
void BossAttack::CanDamage() {
    if (boss)
        boss->canDamage = true;
}
void BossAttack::DontDamage() {
    if (boss)
        boss->canDamage = false;
}

void BossAttack::ResetAtk() {
    if (!boss)
        return;
    startRoutine(boss->WaitCanAtk());
    boss->canDriction = true;
    boss->canDamage = true;
}

void BossAttack::ResetSkill() {
    if (!boss)
        return;
    startRoutine(boss->WaitCanSkill());
    boss->canDriction = true;
    boss->canDamage = true;
}

void BossAttack::CancelAttack() {
    if (!boss)
        return;
    if (boss->_animator) {
        boss->_animator->setInteger("atk", 0);
        boss->_animator->setInteger("skill", 0);
    }
    boss->canDriction = true;
    boss->canDamage = true;
}

void BossAttack::MakeAttack() {
    OnMakeAtk(false, atkPointOfRecord(), true);
}
void BossAttack::MakeBigAttack() {
    OnMakeAtk(true, atkPointOfRecord(), true);
}
void BossAttack::MatkAttack_DonUseDriction() {
    OnMakeAtk(false, atkPointOfRecord(), false);
}
void BossAttack::MatkBigAttack_DonUseDriction() {
    OnMakeAtk(true, atkPointOfRecord(), false);
}

void BossAttack::OnMakeAtk(bool isBigAttack) {
    OnMakeAtk(isBigAttack, atkPointOfRecord(), true);
}
void BossAttack::OnMakeAtk(bool isBigAttack, bool useDriction) {
    OnMakeAtk(isBigAttack, atkPointOfRecord(), useDriction);
}

// --- the reach test ---

void BossAttack::OnMakeAtk(bool isBigAttack, int atkPoint, bool useDriction) {
    if (!boss || !boss->bossDate) {
        if (!warnedNoBoss)
            log().warn("the boss attack on ", gameObject().path(), " has no boss record: no blow lands");
        warnedNoBoss = true;
        return;
    }
    if (!CharacterHelper::share)
        return;
    const BossData& data = *boss->bossDate;
    Vec3 me = mTransform->position();
    // A copy: a hit may end the bout, and nothing a hit does may disturb the walk.
    CharacterHelper::List heroes =
        CharacterHelper::copyInto(CharacterHelper::share->GetHeroList(), heroesRoom_);
    for (auto& handle : heroes) {
        Actor* hero = handle.get();
        // A fallen hero is not struck again: the blow that felled it has decided the bout.
        if (!hero || hero->isDead)
            continue;
        Vec3 them = hero->transform().position();
        float d = Vec2::distance({them.x, them.y}, {me.x, me.y});
        // A flying hero is judged by the ground line it left.
        float dy = hero->isBigDamage ? std::fabs(hero->orignalPos.y - me.y) : Vembo::GetDisY(them, me);
        if (d > data.dis_atk_min + atk_dis_offset || dy > data.dis_atk_min_y + atk_dis_offset_y)
            continue;
        if (useDriction) {
            // A hero up to 0.5 behind the body's origin is still hit.
            if (boss->driction == ActorDriction::Right && !(me.x < them.x + 0.5f))
                continue;
            if (boss->driction == ActorDriction::Left && !(me.x > them.x - 0.5f))
                continue;
        }
        if (isBigAttack)
            hero->TakeBigDamage(&gameObject(), atkPoint, false);
        else
            hero->TakeDamage(&gameObject(), atkPoint, false);
        SpawnHitEffect(*hero);
    }
    CharacterHelper::keepRoom(std::move(heroes), heroesRoom_);
}

void BossAttack::SpawnHitEffect(Actor& actor) {
    if (ObjectSpawner::share && hitEffect) {
        Vec3 p = actor.transform().position() + Vec3{0, 1, 0};
        float yaw = boss && boss->driction == ActorDriction::Right ? 180.0f : 0.0f;
        ObjectSpawner::share->SpawnOne(hitEffect, p, engine::Quat::euler(0, yaw, 0));
    }
    OnHiOn();
}

bool BossAttack::HasSkill(int k) {
    if (!boss || !boss->bossDate)
        return false;
    const BossData& data = *boss->bossDate;
    if (k >= 0 && static_cast<size_t>(k) < data.skillPoint.size())
        return true;
    if (!warnedSkill)
        log().warn("boss ", data.enemyId, " has no skill ", k + 1, " in its row of xml/BossInfo (skillCount ",
                   data.skillCount, "): the skill's blow is skipped");
    warnedSkill = true;
    return false;
}

int BossAttack::SkillPoint(int k) const {
    return boss && boss->bossDate ? boss->bossDate->SkillPoint(k) : 0;
}

int BossAttack::atkPointOfRecord() const {
    return boss && boss->bossDate ? boss->bossDate->atkPoint : 0;
}

} // namespace game
