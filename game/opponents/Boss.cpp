#include "game/opponents/Boss.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "game/data/GameSetting.h"
#include "game/data/PlayerSettings.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/FloatingTips.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/BossBloodHelper.h"
#include "game/opponents/BossSound.h"
#include "game/opponents/SupplySource.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Boss::reflect(engine::TypeBuilder<Boss>& t) {
    t.inherit<Actor>();
    t.field("bossState", &Boss::bossState);
    t.field("disWhitTarget", &Boss::disWhitTarget);
    t.field("aiThankLastTime", &Boss::aiThankLastTime);
    t.field("canSkill", &Boss::canSkill);
    t.field("canAtk", &Boss::canAtk);
    t.field("isAngly", &Boss::isAngly);
    t.field("isAnxious", &Boss::isAnxious);
    t.field("isRandWalk", &Boss::isRandWalk);
    t.field("randomPos", &Boss::randomPos);
    t.field("startSpeed", &Boss::startSpeed);
    t.method("AddMpPerSecond", &Boss::AddMpPerSecond);
    t.method("SetSkill", &Boss::SetSkill);
    t.method("SetAttack", &Boss::SetAttack);
    t.method("AddHP", &Boss::AddHP);
    t.method("AddMP", &Boss::AddMP);
}

// --- lifecycle ---

void Boss::awake() {
    Actor::awake();
    if (engine::GameObject* hero = world().find("Hero")) {
        target = &hero->transform();
        targetActor = hero->getComponent<Actor>();
    }
    bossSound = getComponent<BossSound>();

    const std::string panel = kPanel;
    auto image = [&](const char* child) -> engine::Image* {
        engine::GameObject* o = world().find(panel + "/" + child);
        return o ? o->getComponent<engine::Image>() : nullptr;
    };
    auto text = [&](const char* child) -> engine::Text* {
        engine::GameObject* o = world().find(panel + "/" + child);
        return o ? o->getComponent<engine::Text>() : nullptr;
    };
    icon = image("icon");
    hp_bar = image("hp");
    mp_bar = image("mp");
    hp_text = text("hp_text");
    mp_text = text("mp_text");
    if (!hp_bar || !mp_bar || !hp_text || !mp_text)
        log().warn("the boss ", gameObject().path(), " finds no full status panel under ", panel);

    // MP comes back once a second while the boss stands or walks.
    invokeRepeating("AddMpPerSecond", 1.0f, 1.0f);
}

void Boss::onEnable() {
    // Once for the boss's life: a boss switched off and on again still takes each blow once.
    if (subscribed_)
        return;
    OnTakeBigDamage.add(this, &Boss::Boss_OnTakeBigDamage);
    OnTakeDamage.add(this, &Boss::Boss_OnTakeDamage);
    subscribed_ = true;
}

void Boss::start() {
    if (BossBloodHelper::share && bossDate)
        BossBloodHelper::share->SetIcon(bossDate->enemyId);
}

void Boss::onDestroy() {
    OnTakeBigDamage.remove(this, &Boss::Boss_OnTakeBigDamage);
    OnTakeDamage.remove(this, &Boss::Boss_OnTakeDamage);
    subscribed_ = false;
    Actor::onDestroy();
}

void Boss::update() {
    Actor::update();
    if (GameSetting::debugKeys && world().input().getKeyDown(engine::Key::T))
        SetSkill();
    BossAI();
}

// --- the record, HP and MP ---

void Boss::SetBossData(std::shared_ptr<BossData> data) {
    bossDate = std::move(data);
    if (!bossDate)
        return;
    // The player's difficulty (Normal changes nothing); the bars start from the scaled HP.
    bossDate->ApplyDifficulty(difficultyFactors(PlayerSettings::difficulty()));
    bossDate->startHP = bossDate->HP;
    bossDate->startMP = bossDate->MP;
    startSpeed = {moveSpeed_h, moveSpeed_v};
    RefreshBar();
}

bool Boss::CostHP(int val) {
    giveHeroMP(5);
    if (!bossDate) {
        warnOnce(warnedNoData, "bossData is null");
        return false;
    }
    if (bossDate->HP <= 0) {
        isDead = true;
        return true;
    }
    bossDate->HP -= val;
    RefreshBar();
    float h = static_cast<float>(bossDate->HP);
    float s = static_cast<float>(bossDate->startHP);
    if (h <= bossDate->anglyValue * s && h > bossDate->anxiousValue * s) {
        bossState = BossState::Angly;
        isAngly = true;
        isAnxious = false;
    } else if (h <= bossDate->anxiousValue * s) {
        bossState = BossState::RunAway;
        isAnxious = true;
    }
    isDead = bossDate->HP <= 0;
    return isDead;
}

bool Boss::CostMP(int val) {
    if (!bossDate || bossDate->MP <= 0)
        return false;
    bossDate->MP -= val;
    RefreshBar();
    return true;
}

void Boss::AddHP(int val) {
    if (!bossDate)
        return;
    bossDate->HP += val;
    RefreshBar();
}

void Boss::AddMP(int val) {
    if (!bossDate)
        return;
    bossDate->MP += val;
    RefreshBar();
}

void Boss::AddMpPerSecond() {
    if (IsCurrentAnimaTag("idle") || IsCurrentAnimaTag("move"))
        AddMP(5);
}

void Boss::RefreshBar() {
    BossData& d = *bossDate;
    // The fill is taken before the clamp, as the bar has always shown it; a record without start
    // values has no full bar to measure against and shows an empty one.
    auto fill = [&](int value, int full) {
        if (full <= 0) {
            warnOnce(warnedBar,
                     "the boss " + std::to_string(d.enemyId) + " has no start HP or MP: its bar stays empty");
            return 0.0f;
        }
        return static_cast<float>(value) / static_cast<float>(full);
    };
    if (hp_bar)
        hp_bar->setFillAmount(fill(d.HP, d.startHP));
    if (mp_bar)
        mp_bar->setFillAmount(fill(d.MP, d.startMP));
    d.HP = d.HP >= d.startHP ? d.startHP : d.HP <= 0 ? 0 : d.HP;
    d.MP = d.MP >= d.startMP ? d.startMP : d.MP <= 0 ? 0 : d.MP;
    if (hp_text)
        hp_text->setText(std::to_string(d.HP) + "/" + std::to_string(d.startHP));
    if (mp_text)
        mp_text->setText(std::to_string(d.MP) + "/" + std::to_string(d.startMP));
}

// --- cooldowns ---

engine::Routine Boss::WaitCanAtk() {
    canAtk = false;
    setAnimInt("atk", 0);
    float rate = bossDate ? bossDate->atkRate : 0;
    co_await engine::WaitSeconds{rate};
    canAtk = true;
}

engine::Routine Boss::WaitCanSkill() {
    canSkill = false;
    setAnimInt("skill", 0);
    float rate = bossDate ? bossDate->skillRate : 0;
    co_await engine::WaitSeconds{rate};
    canSkill = true;
}

// --- damage ---

void Boss::Boss_OnTakeDamage(int val) {
    showDamageTip(val);
    CostHP(val);
    if (bossSound)
        bossSound->PlayDamage(false);
    countHit();
}

void Boss::Boss_OnTakeBigDamage(int val) {
    showDamageTip(val);
    CostHP(val);
    if (bossSound)
        bossSound->PlayDamage(!isInvicible);
    countHit();
}

// --- the behaviour ---

void Boss::BossAI() {
    Actor* hero = targetActor.get();
    if (!hero || !target) {
        warnOnce(warnedNoHero, "the boss " + gameObject().path() + " has no \"Hero\" to fight");
        return;
    }
    if (hero->isDead) {
        setMove(false);
        return;
    }
    if (GameSetting::gameState != GameState::Game)
        return;
    Vec3 me = mTransform->position();
    Vec3 them = target->position();
    disWhitTarget = Vec2::distance({me.x, me.y}, {them.x, them.y});
    switch (bossState) {
    case BossState::RunAway:
        RunAwayAI();
        break;
    case BossState::Angly:
        AnglyAI();
        break;
    case BossState::Normal:
        NormalAI();
        break;
    }
}

bool Boss::isAIthank(float thinkTime) {
    float now = static_cast<float>(world().time().time());
    if (now - aiThankLastTime < thinkTime)
        return false;
    aiThankLastTime = now;
    return true;
}

void Boss::NormalAI() {
    if (!bossDate) {
        warnOnce(warnedNoData, "bossData is null");
        return;
    }
    if (disWhitTarget < bossDate->dis_atk_min) {
        if (!isAIthank(bossDate->thinkTime)) {
            setMove(false);
            return;
        }
        if (world().random().range(0, 5) == 1)
            SetSkill();
        else
            SetAttack();
        return;
    }
    setMove(true);
    if (targetActor->isBigDamage) {
        if (isAIthank(1.0f))
            setMove(world().random().range(0, 2) != 1);
        MoveAtRandomPos(0.5f);
        return;
    }
    LookAt(targetPosition());
    MoveToPostion(targetPosition());
}

void Boss::AnglyAI() {
    if (!bossDate)
        return;
    if (disWhitTarget < bossDate->dis_atk) {
        if (!isAIthank(bossDate->thinkTime * 0.5f)) {
            setMove(false);
            return;
        }
        if (world().random().range(0, 5) == 1)
            SetSkill();
        else
            setMove(true);
        MoveToPostion(targetPosition());
        return;
    }
    setMove(true);
    LookAt(targetPosition());
    MoveToPostion(targetPosition());
}

void Boss::RunAwayAI() {
    SupplySource* supplies = SupplySource::share.get();
    engine::GameObject* supply =
        supplies && !supplies->SuppliesNull() ? supplies->GetFirstSupplies() : nullptr;
    if (!supply) {
        Vec3 hero = targetPosition();
        // Without a camera the hero's own x stands for the screen's centre.
        Vec2 view{hero.x, hero.y};
        if (CharacterHelper::share)
            CharacterHelper::share->ViewCentre(view);
        float cx = view.x;
        Vec3 centre = hero + Vec3{hero.x > cx ? -3.0f : 3.0f, 0, 0};
        MoveAtRandomPos(centre, 6.0f);
    } else {
        Vec3 s = supply->transform().position();
        LookAt(s);
        setMove(true);
        MoveToPostion(s);
    }
    // A fleeing boss is a little quicker across and in depth than its base speeds.
    moveSpeed_h = startSpeed.x + 0.5f;
    moveSpeed_v = startSpeed.y + 0.2f;
}

void Boss::SetSkill() {
    if (!bossDate) {
        warnOnce(warnedNoData, "bossData is null");
        return;
    }
    if (isAngly || canSkill) {
        int count = static_cast<int>(bossDate->skillCostMP.size());
        if (bossDate->skillCount < count)
            count = bossDate->skillCount;
        if (count <= 0) {
            warnOnce(warnedNoSkill, "the boss " + std::to_string(bossDate->enemyId) +
                                        " has no skill in its row of xml/BossInfo (skillCount " +
                                        std::to_string(bossDate->skillCount) + ")");
            return;
        }
        int i = world().random().range(0, count);
        if (CostMP(bossDate->SkillCostMP(i)))
            setAnimInt("skill", i + 1);
        return;
    }
    if (canAtk)
        setAnimInt("atk", world().random().range(0, bossDate->atkCount + 1));
}

void Boss::SetAttack() {
    if (!bossDate)
        return;
    if (canAtk) {
        LookAt(targetPosition());
        setAnimInt("atk", world().random().range(0, bossDate->atkCount + 1));
    } else if (canSkill) {
        setAnimInt("skill", world().random().range(0, bossDate->skillCount + 1));
    }
}

void Boss::LookAt(Vec3 pos) {
    SetDriction(pos.x < mTransform->position().x ? ActorDriction::Left : ActorDriction::Right);
}

void Boss::MoveToPostion(Vec3 pos) {
    if (!IsCurrentAnimaTag("move"))
        return;
    Vec3 me = mTransform->position();
    Vec3 d = (pos - me).normalized();
    float dt = world().time().deltaTime();
    Vec2 step{d.x * moveSpeed_h * dt, d.y * moveSpeed_v * dt};
    // Never past the goal: a step longer than what is left ends on the goal, so a walk arrives
    // instead of swinging round its point for ever.
    Vec2 left{pos.x - me.x, pos.y - me.y};
    if (step.length() >= left.length()) {
        mTransform->setPosition({pos.x, pos.y, me.z});
        return;
    }
    mTransform->setPosition({me.x + step.x, me.y + step.y, me.z});
}

void Boss::MoveAtRandomPos(float walkRange) {
    MoveAtRandomPos(mTransform->position(), walkRange);
}

void Boss::MoveAtRandomPos(Vec3 centerPos, float walkRange) {
    if (isRandWalk) {
        Vec3 me = mTransform->position();
        if (Vec2::distance(randomPos, {me.x, me.y}) > 0.05f) {
            setMove(true);
            MoveToPostion({randomPos.x, randomPos.y, 0});
            LookAt({randomPos.x, randomPos.y, 0});
        } else {
            isRandWalk = false;
        }
        return;
    }
    randomPos = RandPos({centerPos.x, centerPos.y}, walkRange);
    if (!isAIthank(0.1f)) {
        setMove(false);
        return;
    }
    if (world().random().range(0, 2) == 1) {
        isRandWalk = true;
        return;
    }
    if (!bossDate || bossDate->MP <= 0) {
        isRandWalk = true;
        return;
    }
    LookAt(targetPosition());
    SetSkill();
}

Vec2 Boss::RandPos(Vec2 mPos, float range) {
    auto& random = world().random();
    float x = random.range(mPos.x - range, mPos.x + range);
    float y = random.range(mPos.y - range, mPos.y + range);
    CharacterHelper* registry = CharacterHelper::share.get();
    if (registry && registry->HasArenaLimits()) {
        if (x >= registry->ArenaEndX())
            x = registry->ArenaEndX();
        else if (x <= registry->ArenaStartX())
            x = registry->ArenaStartX();
    }
    if (y >= GameSetting::UpPosY)
        y = GameSetting::UpPosY;
    else if (y <= GameSetting::BottomPosY)
        y = GameSetting::BottomPosY;
    return {x, y};
}

// --- small helpers ---

Vec3 Boss::targetPosition() const {
    return target ? target->position() : mTransform->position();
}

void Boss::setMove(bool on) {
    if (_animator)
        _animator->setBool("move", on);
}

void Boss::setAnimInt(const char* name, int value) {
    if (_animator)
        _animator->setInteger(name, value);
}

void Boss::giveHeroMP(int val) {
    if (!target)
        return;
    if (HeroData* data = target->gameObject().getComponent<HeroData>())
        data->AddMP(val);
}

void Boss::showDamageTip(int val) {
    FloatingTips* tips = FloatingTips::share.get();
    if (!tips)
        return;
    Vec3 p = mTransform->position();
    tips->DrawTip("enemyCostHP", FloatingTips::lossText(val), {p.x, p.y + 0.5f}, TipTween::ToUp);
}

void Boss::countHit() {
    if (CharacterHelper::share)
        CharacterHelper::share->OnComboHit.raise(this);
}

void Boss::warnOnce(bool& flag, const std::string& message) {
    if (flag)
        return;
    flag = true;
    log().warn(message);
}

} // namespace game
