#pragma once
// The boss's blows. It sits on the boss's "body" child beside the animator, whose attack and skill
// clips call these methods by name at their frames: lock and unlock turning and hit reactions, step
// forward, test the reach and hurt the hero (with a hit spark from the pool), and start the attack
// and skill cooldowns when a clip ends. Each boss has a subclass adding its skill effects and sounds.

#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/Template.h"
#include "game/fighters/CharacterHelper.h"

namespace game {

class Actor;
class Boss;

class BossAttack : public engine::Component {
public:
    static constexpr const char* kHitEffect = "Prefabs/Boss/Effect/hitEffect";

    engine::Transform* mTransform = nullptr;
    Boss* boss = nullptr;
    // Reach added to the record's dis_atk_min and dis_atk_min_y (world units).
    float atk_dis_offset = 0;
    float atk_dis_offset_y = 0;
    engine::Transform* atkPos = nullptr;
    std::shared_ptr<const engine::Template> hitEffect;

    void awake() override;
    void start() override;

    // Clip events.
    void MoveForward(float h);
    void StopMove();
    void CanDriction();
    void DontDrction();
    void CanDamage();
    void DontDamage();
    void ResetAtk();
    void ResetSkill();
    // A blow cut short by a stagger or a throw: the attack and skill wanted are dropped (so the clip
    // is not replayed after the reaction) and turning and reactions are given back, no cooldown.
    void CancelAttack();
    virtual void MakeAttack();
    virtual void MakeBigAttack();
    virtual void MatkAttack_DonUseDriction();
    virtual void MatkBigAttack_DonUseDriction();

    // The reach test: every hero within reach (plane distance, depth, and with useDriction not more
    // than 0.5 behind the body) takes the hit; the shorter forms use the record's atkPoint.
    void OnMakeAtk(bool isBigAttack, int atkPoint, bool useDriction);
    void OnMakeAtk(bool isBigAttack);
    void OnMakeAtk(bool isBigAttack, bool useDriction);

    // Whether the record has skill k (0 = skill 1); a missing one is warned about once.
    bool HasSkill(int k);
    // Skill k's damage from the record (0 when it has none).
    int SkillPoint(int k) const;

    static void reflect(engine::TypeBuilder<BossAttack>& t);

protected:
    // Called after every hit.
    virtual void OnHiOn() {}
    void SpawnHitEffect(Actor& actor);

private:
    int atkPointOfRecord() const;
    void setEffectArmed(bool on);
    bool warnedSkill = false;
    bool warnedNoBoss = false;
    CharacterHelper::List heroesRoom_; // a blow's copy of the heroes' list, its room kept
};

} // namespace game
