/*
 * Turns action presses into animator requests, and the animator's clip events into blows, sounds
 * and effects. A press sets a parameter (atk, skill or dodge) or waits in the hero's press buffer;
 * damage comes later, when a clip calls one of the Event_ or Make methods. Most blows take their
 * targets from CharacterHelper, and the ordinary ones filter them through InReach, which reads
 * offsets the combo events write just before striking. Effects are loaded in awake and handed to
 * the pool in start, where the buttons are subscribed too.
 */
#include "game/fighters/HeroAttack.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldCodec.h"
#include "game/data/GameSetting.h"
#include "game/data/Vembo.h"
#include "game/fighters/ActionButtons.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/HeroSound.h"
#include "game/fighters/ObjectSpawner.h"
#include "game/host/Vibration.h"

namespace game {

using engine::Key;
using engine::Vec3;

// The quoted names are how data reaches these methods, so a renamed method must keep its string or
// the data must change with it.
void HeroAttack::reflect(engine::TypeBuilder<HeroAttack>& t) {
    t.field("atk_dis_offset", &HeroAttack::atk_dis_offset);
    t.field("atk_dis_offset_y", &HeroAttack::atk_dis_offset_y);
    t.field("skill2Effect", &HeroAttack::skill2Effect);
    t.method("BtnPressAttack", &HeroAttack::BtnPressAttack);
    t.method("BtnPressDodge", &HeroAttack::BtnPressDodge);
    t.method("BtnPressSkill1", &HeroAttack::BtnPressSkill1);
    t.method("BtnPressSkill2", &HeroAttack::BtnPressSkill2);
    t.method("BtnPressSkill3", &HeroAttack::BtnPressSkill3);
    t.method("Event_Attack1", &HeroAttack::Event_Attack1);
    t.method("Event_Attack2", &HeroAttack::Event_Attack2);
    t.method("Event_Attack3", &HeroAttack::Event_Attack3);
    t.method("Event_Skill1_0", &HeroAttack::Event_Skill1_0);
    t.method("Event_Skill1_Attack", &HeroAttack::Event_Skill1_Attack);
    t.method("Event_Skill1_1", &HeroAttack::Event_Skill1_1);
    t.method("Event_Skill2_0", &HeroAttack::Event_Skill2_0);
    t.method("Event_Skill2_1", &HeroAttack::Event_Skill2_1);
    t.method("Event_Skill3_0", &HeroAttack::Event_Skill3_0);
    t.method("Event_Skill3_Attack", &HeroAttack::Event_Skill3_Attack);
    t.method("Event_Skill3_1", &HeroAttack::Event_Skill3_1);
    t.method("MakeAttack", &HeroAttack::MakeAttack);
    t.method("MakeBigAttack", &HeroAttack::MakeBigAttack);
    t.method("MakeFullAttack", &HeroAttack::MakeFullAttack);
    t.method("MakeFullBigAttack", &HeroAttack::MakeFullBigAttack);
    t.method("MoveForward", &HeroAttack::MoveForward);
    t.method("StopMove", &HeroAttack::StopMove);
    t.method("CanNotControl", &HeroAttack::CanNotControl);
    t.method("SetCanDriction", &HeroAttack::SetCanDriction);
    t.method("DontDriction", &HeroAttack::DontDriction);
    t.method("SetCanDamage", &HeroAttack::SetCanDamage);
    t.method("DontDamage", &HeroAttack::DontDamage);
    t.method("ResetAtk", &HeroAttack::ResetAtk);
    t.method("ResetSkill", &HeroAttack::ResetSkill);
    t.method("ShowEffect", &HeroAttack::ShowEffect);
}

namespace {
// Room for "Prefabs/Hero/Effect/Skill/" and an effect's name.
constexpr size_t kEffectPathRoom = 96;
} // namespace

// This component sits on a child of the hero's root, so the hero, its data and its sounds are
// looked up on the parent. Any of them may stay null, which is why the methods below test them
// before use.
void HeroAttack::awake() {
    effectPath_.reserve(kEffectPathRoom);
    mTransform = &transform();
    if (engine::GameObject* root = gameObject().parent()) {
        hero = root->getComponent<Hero>();
        herodata = root->getComponent<HeroData>();
        heroSound = root->getComponent<HeroSound>();
        if (engine::GameObject* p = root->find("atkPos"))
            atkPos = &p->transform();
    }
    if (!hero || !herodata)
        log().warn("HeroAttack on ", gameObject().path(),
                   " finds no Hero and HeroData on its parent: no blows");
    // Loaded here so that start can hand the templates to the pool.
    heroEffects = world().resources().loadAll<engine::Template>("Prefabs/Hero/Effect/Skill");
    heroHitEffect = world().resources().load<engine::Template>("Prefabs/Hero/Effect/hit00");
    if (!heroHitEffect)
        log().warn("no hit spark at \"Prefabs/Hero/Effect/hit00\": blows land without one");
}

void HeroAttack::start() {
    if (ObjectSpawner* pool = ObjectSpawner::share.get()) {
        pool->Init(heroEffects);
        if (heroHitEffect)
            pool->InitEffect(heroHitEffect);
    }
    subscribe();
    // Skill 2 has no attack event among the clip events; its effect object is told the damage
    // instead. It is sent once, so a later change of the skill's atkPoint is not passed on from
    // here.
    if (skill2Effect && herodata)
        skill2Effect->sendMessage("SetAtkPoint", herodata->skill_2Data->atkPoint);
}

void HeroAttack::subscribe() {
    ActionButtons* pad = ActionButtons::share.get();
    if (!pad)
        return;
    // Remembers the very pad subscribed to, so unsubscribe removes the handlers from that one
    // whatever ActionButtons::share holds by then.
    pad_ = pad;
    pad->EventAttackHandle.add(this, &HeroAttack::BtnPressAttack);
    pad->EventDodgeHandle.add(this, &HeroAttack::BtnPressDodge);
    pad->EventSkill_1Handle.add(this, &HeroAttack::BtnPressSkill1);
    pad->EventSkill_2Handle.add(this, &HeroAttack::BtnPressSkill2);
    pad->EventSkill_3Handle.add(this, &HeroAttack::BtnPressSkill3);
}

void HeroAttack::unsubscribe() {
    // Empty when no pad was found at the start or when the pad is already gone; either way there
    // is nothing to remove. The resets below make a second call do nothing.
    ActionButtons* pad = pad_.get();
    if (!pad)
        return;
    pad->EventAttackHandle.remove(this, &HeroAttack::BtnPressAttack);
    pad->EventDodgeHandle.remove(this, &HeroAttack::BtnPressDodge);
    pad->EventSkill_1Handle.remove(this, &HeroAttack::BtnPressSkill1);
    pad->EventSkill_2Handle.remove(this, &HeroAttack::BtnPressSkill2);
    pad->EventSkill_3Handle.remove(this, &HeroAttack::BtnPressSkill3);
    pad_.reset();
}

void HeroAttack::onDestroy() {
    unsubscribe();
}

void HeroAttack::update() {
    // Stays above the debug-key return, since kept presses must be played in ordinary games too.
    playKeptPress();
    // Test keys (--debug-keys): the same handlers as the buttons, without the buttons' cooldowns.
    // Without them the player's keys press the pad's buttons (ButtonControl).
    if (!GameSetting::debugKeys)
        return;
    auto& input = world().input();
    if (input.getKeyDown(Key::J))
        BtnPressAttack();
    if (input.getKeyDown(Key::H))
        BtnPressDodge();
    if (input.getKeyDown(Key::U))
        BtnPressSkill1();
    if (input.getKeyDown(Key::I))
        BtnPressSkill2();
    if (input.getKeyDown(Key::O))
        BtnPressSkill3();
}

// Offers the press together with the time left in the current animation, from which the buffer can
// judge whether it is near enough to the end.
void HeroAttack::keep(HeroPress press) {
    if (hero)
        hero->pressBuffer().offer(press, hero->animationTimeLeft());
}

void HeroAttack::playKeptPress() {
    if (!hero)
        return;
    PressBuffer& kept = hero->pressBuffer();
    // Ticked before the early returns, so the buffer's time also runs while a transition or
    // another animation holds the press back.
    kept.tick(world().time().deltaTime());
    engine::Animator* animator = hero->animator();
    if (kept.waiting() == HeroPress::None || !animator || animator->isInTransition())
        return;
    // Played from where every press may start: standing or running.
    if (!animator->isName("idle") && !animator->isName("run"))
        return;
    switch (kept.take()) {
    case HeroPress::Attack:
        BtnPressAttack();
        break;
    case HeroPress::Dodge:
        BtnPressDodge();
        break;
    case HeroPress::Skill1:
        // Goes straight to startSkill: the animator is in idle or run here, so pressSkill's test
        // for a running skill is not needed. The MP is paid now, not when the press was kept.
        startSkill(1);
        break;
    case HeroPress::Skill2:
        startSkill(2);
        break;
    case HeroPress::Skill3:
        startSkill(3);
        break;
    case HeroPress::None:
        break;
    }
}

// --- the buttons ---

void HeroAttack::BtnPressAttack() {
    // The animator's state decides the combo step: a press in idle or run asks for hit 1, in atk1
    // for hit 2, in atk2 for hit 3. Pressing several times during atk1 just writes 2 again, so
    // fast tapping cannot skip a hit.
    engine::Animator* animator = hero ? hero->animator() : nullptr;
    if (!animator)
        return;
    // The next hit is queued on the animator; the graph plays it when the current one allows.
    if (animator->isName("idle") || animator->isName("run"))
        animator->setInteger("atk", 1);
    else if (animator->isName("atk1"))
        animator->setInteger("atk", 2);
    else if (animator->isName("atk2"))
        animator->setInteger("atk", 3);
    else // hit 3, a skill, a dodge or a hurt state: kept when it is about to end, else lost
        keep(HeroPress::Attack);
}

// Tests tags where the attack button tests names: any combo hit may lead to a dodge, while the
// combo has to know which hit is playing.
void HeroAttack::BtnPressDodge() {
    engine::Animator* animator = hero ? hero->animator() : nullptr;
    if (!animator)
        return;
    // Standing, running and the combo's hits lead to the dodge; elsewhere a trigger would wait for
    // ever and fire long after the press, so the press is kept only near the animation's end.
    if (animator->isTag("idle") || animator->isTag("run") || animator->isTag("atk"))
        animator->setTrigger("dodge");
    else
        keep(HeroPress::Dodge);
}

void HeroAttack::startSkill(int number) {
    if (!herodata || !hero || !hero->animator())
        return;
    // A number other than 1 or 2 selects skill 3.
    const SkillData& skill = number == 1   ? *herodata->skill_1Data
                             : number == 2 ? *herodata->skill_2Data
                                           : *herodata->skill_3Data;
    // The cost is charged before the animator hears of the skill; when CostMP refuses, the skill
    // parameter stays as it was and nothing is cast.
    if (herodata->CostMP(skill.costMP))
        hero->animator()->setInteger("skill", number);
}

void HeroAttack::pressSkill(int number) {
    // A skill cannot follow a skill directly: one pressed near the end of another is kept and cast
    // (and paid) when the first is over. Elsewhere the graph holds the request until it may start.
    if (hero && hero->IsCurrentAnimaTag("skill")) {
        // Nothing is charged for a kept press; startSkill charges it when playKeptPress casts it.
        keep(number == 1 ? HeroPress::Skill1 : number == 2 ? HeroPress::Skill2 : HeroPress::Skill3);
        return;
    }
    startSkill(number);
}

void HeroAttack::BtnPressSkill1() {
    pressSkill(1);
}
void HeroAttack::BtnPressSkill2() {
    pressSkill(2);
}
void HeroAttack::BtnPressSkill3() {
    pressSkill(3);
}

// --- the blows ---

bool HeroAttack::InReach(const Actor& target) const {
    if (!herodata || !hero)
        return false;
    Vec3 me = mTransform->position();
    Vec3 them = target.transform().position();
    // Measured to the target's actual position, height included, so an opponent high in the air
    // can be out of reach although its ground line is close. Only the depth test below uses the
    // ground line.
    float distance = engine::Vec2::distance({me.x, me.y}, {them.x, them.y});
    // A thrown or fallen opponent is measured in depth from its ground line.
    Vec3 ground = target.isBigDamage ? Vec3{them.x, target.orignalPos.y, 0} : them;
    float depth = Vembo::GetDisY(ground, me);
    // Both limits count as inside. With a reach of 1.5 and the second hit's offset of 0.2, a
    // target 1.7 away is still struck. For the facing test, a hero at x 0 facing Right strikes a
    // target at x -0.4 (0 < 0.1) but not one at -0.6 (0 < -0.1 fails).
    const ActorData& d = herodata->_heroData;
    bool near = distance <= d.dis_atk_min + atk_dis_offset && depth <= d.dis_atk_min_y + atk_dis_offset_y;
    // In front, with half a unit of grace behind the hero's back.
    bool inFront = hero->driction == ActorDriction::Right ? me.x < them.x + 0.5f : me.x > them.x - 0.5f;
    return near && inFront;
}

// Deals one blow to the opponents in reach and returns how many were struck. Reach is tested at
// the moment of the call, so fields such as the offsets must be set before it.
int HeroAttack::OnMakeAtk(bool isBigAttack, int atkPoint, bool isBreakInvicible) {
    if (!CharacterHelper::share)
        return 0;
    int struck = 0;
    // A copy of the handles: a blow may add fighters (a spawned opponent) while the list is walked.
    CharacterHelper::List opponents =
        CharacterHelper::copyInto(CharacterHelper::share->GetBossList(), opponentsRoom_);
    for (auto& handle : opponents) {
        // Reads null for a fighter destroyed since it registered; such entries stay in the list
        // and are skipped.
        Actor* target = handle.get();
        if (!target || !InReach(*target))
            continue;
        // The attacker passed on is this component's own object, a child of the hero, not the
        // hero's root.
        if (isBigAttack)
            target->TakeBigDamage(&gameObject(), atkPoint, isBreakInvicible);
        else
            target->TakeDamage(&gameObject(), atkPoint, isBreakInvicible);
        SpawnHitEffect(*target);
        ++struck;
    }
    // The list is moved away here and must not be read afterwards; the pulse below relies on the
    // count instead.
    CharacterHelper::keepRoom(std::move(opponents), opponentsRoom_);
    // One pulse for the whole blow, however many opponents it struck, and none for a heavy blow
    // that hit nobody.
    if (isBigAttack && struck > 0)
        Vibration::Pulse(world(), Vibration::kHeavyBlow);
    return struck;
}

// Strikes one given object with the combo damage, for callers that have already chosen the target:
// there is no reach test, hit spark or vibration. An object without an Actor is ignored.
void HeroAttack::OnMakeAtk(engine::GameObject* go, bool isBigDamage, bool isBreakInvicible) {
    Actor* target = go ? go->getComponent<Actor>() : nullptr;
    if (!target || !herodata)
        return;
    if (isBigDamage)
        target->TakeBigDamage(&gameObject(), herodata->GetAtk(), isBreakInvicible);
    else
        target->TakeDamage(&gameObject(), herodata->GetAtk(), isBreakInvicible);
}

// Strikes the whole opponents' list with skill 3's damage, wherever they stand and whichever way
// the hero faces.
void HeroAttack::OnMakeFullAttack(bool isBigDmage) {
    if (!CharacterHelper::share || !herodata)
        return;
    int atk = herodata->skill_3Data->atkPoint;
    CharacterHelper::List opponents =
        CharacterHelper::copyInto(CharacterHelper::share->GetBossList(), opponentsRoom_);
    bool struck = false;
    for (auto& handle : opponents) {
        Actor* target = handle.get();
        if (!target)
            continue;
        struck = true;
        // Cleared before the blow because the calls below pass false for isBreakInvicible;
        // otherwise an opponent still blinking would meet the blow as invincible.
        target->isInvicible = false;
        if (isBigDmage)
            target->TakeBigDamage(&gameObject(), atk, false);
        else
            target->TakeDamage(&gameObject(), atk, false);
    }
    CharacterHelper::keepRoom(std::move(opponents), opponentsRoom_);
    if (isBigDmage && struck)
        Vibration::Pulse(world(), Vibration::kHeavyBlow);
}

void HeroAttack::SpawnHitEffect(Actor& target) {
    ObjectSpawner* pool = ObjectSpawner::share.get();
    if (pool && heroHitEffect && hero) {
        // The spark appears one unit above the target's position and is turned half round when the
        // hero faces Left. A missing pool or template drops only the spark; the sound below still
        // plays.
        Vec3 p = target.transform().position() + Vec3{0, 1, 0};
        float turn = hero->driction == ActorDriction::Right ? 0.0f : 180.0f;
        pool->SpawnOne(heroHitEffect, p, engine::Quat::euler(0, turn, 0));
    }
    if (!heroSound)
        return;
    // While skill1 plays, its own hit sound replaces the random one, after the running sounds are
    // stopped. This runs for each struck target.
    if (hero && hero->IsCurrentAnimaName("skill1")) {
        heroSound->StopAllSound();
        heroSound->PlaySound(heroSound->skill1_hit, true);
    } else {
        playRandom(heroSound->hitOn, "hitOn");
    }
}

void HeroAttack::playRandom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips,
                            const char* what) {
    if (heroSound)
        heroSound->PlaySound(heroSound->RandomClip(clips, what), true);
}

void HeroAttack::ShowEffect(const std::string& name) {
    ObjectSpawner* pool = ObjectSpawner::share.get();
    if (!pool || !hero) {
        log().warn("no pool to show the hero's effect \"", name, "\"");
        return;
    }
    // The path in kept room: a skill's every use allocates nothing for it.
    effectPath_.assign("Prefabs/Hero/Effect/Skill/");
    // The prefix takes 26 of the 96 reserved characters, so names of up to 70 fit without growing
    // the string.
    effectPath_ += name;
    engine::GameObject* effect = pool->SpawnOne(effectPath_, hero->transform().position());
    if (!effect)
        return;
    // The absolute value drops a mirror left from an earlier use: a scale of -1 becomes 1, then
    // takes the hero's sign. Multiplying the raw -1 by Left's -1 would give 1 and face the effect
    // to the right.
    Vec3 s = effect->transform().localScale();
    effect->transform().setLocalScale({std::fabs(s.x) * sign(hero->driction), s.y, s.z});
}

// --- clip events ---

void HeroAttack::Event_Attack1() {
    // Written before the blow because InReach reads them. Without this reset the extra depth of
    // hit 3 would carry over into the next combo.
    atk_dis_offset = 0;
    atk_dis_offset_y = 0;
    if (herodata)
        OnMakeAtk(false, herodata->GetAtk(), false);
    if (heroSound)
        playRandom(heroSound->knife, "knife");
}

void HeroAttack::Event_Attack2() {
    // The second hit reaches 0.2 units further than the first, with no extra depth.
    atk_dis_offset = 0.2f;
    atk_dis_offset_y = 0;
    if (herodata)
        OnMakeAtk(false, herodata->GetAtk(), false);
    if (heroSound)
        playRandom(heroSound->knife, "knife");
}

void HeroAttack::Event_Attack3() {
    // The finishing hit is a heavy one and accepts one more unit of depth: a tolerance of 0.5
    // becomes 1.5 in InReach.
    atk_dis_offset = 0;
    atk_dis_offset_y = 1;
    if (herodata)
        OnMakeAtk(true, herodata->GetAtk(), false);
    if (heroSound) {
        playRandom(heroSound->he, "he");
        playRandom(heroSound->knife_heavy, "knife_heavy");
    }
}

void HeroAttack::Event_Skill1_0() {
    if (CharacterHelper::share)
        CharacterHelper::share->TintArena(engine::Color(0, 0, 0, 1), 1.0f);
    if (!heroSound)
        return;
    // Stopped first, since the same call after the two below would cut off the sounds they start.
    heroSound->StopAllSound();
    heroSound->PlaySound(heroSound->skill1_air, false);
    heroSound->PlaySound(heroSound->skill1_burst, true);
}

void HeroAttack::Event_Skill1_Attack() {
    // Passes true to break invincibility, which the combo hits do not.
    if (herodata)
        OnMakeAtk(true, herodata->skill_1Data->atkPoint, true);
}

void HeroAttack::Event_Skill1_1() {
    if (heroSound)
        heroSound->PlaySound(heroSound->skill1_hit_air, true);
}

void HeroAttack::Event_Skill2_0() {
    if (heroSound)
        heroSound->PlaySound(heroSound->skill2_air, true);
}

void HeroAttack::Event_Skill2_1() {
    if (heroSound)
        heroSound->PlaySound(heroSound->skill2_feng, true);
}

void HeroAttack::Event_Skill3_0() {
    if (!heroSound)
        return;
    // As in skill 1's opening, silence comes before the new sounds.
    heroSound->StopAllSound();
    heroSound->PlaySound(heroSound->skill3_air, true);
    heroSound->PlaySound(heroSound->skill3_burst, true);
}

void HeroAttack::Event_Skill3_Attack() {
    if (!herodata)
        return;
    // Two units more reach for this blow only.
    float reach = herodata->_heroData.dis_atk_min;
    // InReach reads this shared value during the call below, so widening it here is enough: 1.5
    // becomes 3.5 for the blow and 1.5 again after it. Keep the restore on every path out, or each
    // use of the skill would lengthen all later blows by two.
    herodata->_heroData.dis_atk_min = reach + 2;
    OnMakeAtk(true, herodata->skill_3Data->atkPoint, true);
    herodata->_heroData.dis_atk_min = reach;
}

void HeroAttack::Event_Skill3_1() {
    if (heroSound)
        heroSound->PlaySound(heroSound->skill3_bomb, true);
}

// The Make methods leave the offsets alone, so a clip using them strikes with the values last set.
void HeroAttack::MakeAttack() {
    if (herodata)
        OnMakeAtk(false, herodata->GetAtk(), false);
}
void HeroAttack::MakeBigAttack() {
    if (herodata)
        OnMakeAtk(true, herodata->GetAtk(), false);
}
void HeroAttack::MakeFullAttack() {
    OnMakeFullAttack(false);
}
void HeroAttack::MakeFullBigAttack() {
    OnMakeFullAttack(true);
}

void HeroAttack::MoveForward(float h) {
    if (hero)
        hero->MoveForward(h);
}
void HeroAttack::StopMove() {
    if (hero)
        hero->StopMove();
}
// Hero stops walking and switches the run animation off while this is false. Among these clip
// methods only ResetAtk and ResetSkill give control back, so a clip that calls this needs one of
// them.
void HeroAttack::CanNotControl() {
    if (hero)
        hero->canControl = false;
}
void HeroAttack::SetCanDriction() {
    if (hero)
        hero->canDriction = true;
}
// Locks the mirror, not the facing: while the hero has control, Hero goes on writing driction from
// the input, and InReach and ShowEffect follow that value.
void HeroAttack::DontDriction() {
    if (hero)
        hero->canDriction = false;
}
void HeroAttack::SetCanDamage() {
    if (hero)
        hero->canDamage = true;
}
void HeroAttack::DontDamage() {
    if (hero)
        hero->canDamage = false;
}

// Ends a combo: the atk request goes back to 0, so no old hit number stays on the animator, and
// the three locks that clips may have set are released together.
void HeroAttack::ResetAtk() {
    if (!hero)
        return;
    if (hero->animator())
        hero->animator()->setInteger("atk", 0);
    hero->canDriction = hero->canDamage = hero->canControl = true;
}

void HeroAttack::ResetSkill() {
    if (!hero)
        return;
    if (hero->animator())
        hero->animator()->setInteger("skill", 0);
    // Released even without an animator, so the hero is not left locked after a skill.
    hero->canDriction = hero->canDamage = hero->canControl = true;
}

} // namespace game
