#pragma once
// The opponent fighter: an Actor whose HP and MP live in its record (BossData, shared with BossHelper),
// with a mood that hits change at the record's thresholds, the boss status panel kept up to date, MP
// coming back while it stands or walks, the attack and skill cooldowns its attack component starts
// at the end of a clip, and the mood-driven behaviour that walks, wanders, heads for supplies and
// starts attacks and skills through the animator's "move", "atk" and "skill" parameters.

#include <memory>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/Actor.h"
#include "game/opponents/BossData.h"
#include "game/opponents/BossState.h"

namespace game {

class BossSound;

class Boss : public Actor {
public:
    // Where the status panel lives.
    static constexpr const char* kPanel = "Canvas/UI/BloodManager/BossBlood";

    BossState bossState = BossState::Normal;
    std::shared_ptr<BossData> bossDate;
    BossSound* bossSound = nullptr;
    engine::Transform* target = nullptr;
    engine::Handle<Actor> targetActor;
    float disWhitTarget = 0;
    float aiThankLastTime = 0;
    bool canSkill = true;
    bool canAtk = true;
    bool isAngly = false;
    bool isAnxious = false;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> hp_bar;
    engine::Handle<engine::Image> mp_bar;
    engine::Handle<engine::Text> hp_text;
    engine::Handle<engine::Text> mp_text;
    bool isRandWalk = false;
    engine::Vec2 randomPos{};
    engine::Vec2 startSpeed{};

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Adopts the record: its HP and MP become the maxima, the current speeds the base of the run-away
    // speeds, and the panel shows it.
    void SetBossData(std::shared_ptr<BossData> data);

    // Lowers HP (the hero gains 5 MP on every call) and changes the mood; true when the boss is dead.
    bool CostHP(int val);
    // Pays a skill with any MP above 0, flooring at 0; false when no MP is left.
    bool CostMP(int val);
    void AddHP(int val);
    void AddMP(int val);

    // The cooldowns, run as routines on the attack component.
    engine::Routine WaitCanAtk();
    engine::Routine WaitCanSkill();

    void Boss_OnTakeDamage(int val);
    void Boss_OnTakeBigDamage(int val);

    // The behaviour's moves, public for the attack component and for tests.
    void MoveToPostion(engine::Vec3 pos);
    void MoveAtRandomPos(float walkRange);
    void MoveAtRandomPos(engine::Vec3 centerPos, float walkRange);
    void LookAt(engine::Vec3 pos);
    void SetSkill();
    void SetAttack();

    static void reflect(engine::TypeBuilder<Boss>& t);

private:
    void AddMpPerSecond();
    void RefreshBar();
    void BossAI();
    void NormalAI();
    void AnglyAI();
    void RunAwayAI();
    bool isAIthank(float thinkTime);
    engine::Vec2 RandPos(engine::Vec2 mPos, float range);
    engine::Vec3 targetPosition() const;
    void setMove(bool on);
    void setAnimInt(const char* name, int value);
    void giveHeroMP(int val);
    void showDamageTip(int val);
    void countHit();
    void warnOnce(bool& flag, const std::string& message);

    bool subscribed_ = false;
    // One warning each for thin data met during a bout.
    bool warnedNoData = false;
    bool warnedNoHero = false;
    bool warnedNoSkill = false;
    bool warnedBar = false;
};

} // namespace game
