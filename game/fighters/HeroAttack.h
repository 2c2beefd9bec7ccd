#pragma once
// The hero's attacks. The action buttons (or the keys J, H, U, I, O) only ask the animator for an
// animation: the next combo hit, a dodge, a skill. The clips then call the Event_ methods at the frame
// where the blade meets the body; those find the opponents in reach through the registry, deal the
// damage, spawn the hit spark through the pool and play the sounds. Other clip events switch the
// hero's control, turning and damage flags and push it forward.
//
// The combo: a press while idle or running starts hit 1, a press during hit 1 queues hit 2, during
// hit 2 hit 3 (heavy). A press the current animation cannot take (hit 3, a skill during a skill, a
// dodge while hurt) is kept in the hero's buffer of one when that animation is about to end, and
// played as soon as the hero stands or runs again (PressBuffer); earlier, it is lost. Skills cost MP when
// they start. A blow reaches an opponent within the plane reach, the depth tolerance, and in front (up to 0.5
// behind still counts).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Template.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/PressBuffer.h"

namespace engine {
class AudioClip;
}

namespace game {

class Actor;
class Hero;
class HeroData;
class HeroSound;
class ActionButtons;

class HeroAttack : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    Hero* hero = nullptr;
    HeroData* herodata = nullptr;
    HeroSound* heroSound = nullptr;
    engine::Transform* mTransform = nullptr;
    engine::Transform* atkPos = nullptr;
    std::vector<TemplateRef> heroEffects; // "Prefabs/Hero/Effect/Skill", registered with the pool
    TemplateRef heroHitEffect;            // "Prefabs/Hero/Effect/hit00", the hit spark
    float atk_dis_offset = 0;             // extra plane reach of the current blow
    float atk_dis_offset_y = 1;           // extra depth tolerance of the current blow
    // Skill 2's effect object in the hero's tree; its damage is set by name ("SetAtkPoint"), as the
    // effect belongs to a layer above the fighters.
    engine::Handle<engine::GameObject> skill2Effect;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The five button handlers.
    void BtnPressAttack();
    void BtnPressDodge();
    void BtnPressSkill1();
    void BtnPressSkill2();
    void BtnPressSkill3();

    // Clip events.
    void Event_Attack1();
    void Event_Attack2();
    void Event_Attack3();
    void Event_Skill1_0();
    void Event_Skill1_Attack();
    void Event_Skill1_1();
    void Event_Skill2_0();
    void Event_Skill2_1();
    void Event_Skill3_0();
    void Event_Skill3_Attack();
    void Event_Skill3_1();
    void MakeAttack();
    void MakeBigAttack();
    void MakeFullAttack();
    void MakeFullBigAttack();
    void MoveForward(float h);
    void StopMove();
    void CanNotControl();
    void SetCanDriction();
    void DontDriction();
    void SetCanDamage();
    void DontDamage();
    void ResetAtk();
    void ResetSkill();
    // Shows a skill's picture: spawns "Prefabs/Hero/Effect/Skill/<name>" through the pool where the
    // hero stands, mirrored to its facing.
    void ShowEffect(const std::string& name);

    // A blow on every opponent in reach; returns how many it struck.
    int OnMakeAtk(bool isBigAttack, int atkPoint, bool isBreakInvicible);
    // `atkPoint` as a plain or heavy blow on the fighter on `go`, without a reach test.
    void OnMakeAtk(engine::GameObject* go, bool isBigDamage, bool isBreakInvicible);
    // A blow on every opponent wherever it stands.
    void OnMakeFullAttack(bool isBigDmage);
    // Whether a blow from here reaches `target` with the current offsets.
    bool InReach(const Actor& target) const;

    static void reflect(engine::TypeBuilder<HeroAttack>& t);

private:
    void SpawnHitEffect(Actor& target);
    void startSkill(int number);
    void pressSkill(int number);
    void keep(HeroPress press);
    // Plays the kept press once the hero stands or runs.
    void playKeptPress();
    void subscribe();
    void unsubscribe();
    void playRandom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, const char* what);
    engine::Handle<ActionButtons> pad_;
    CharacterHelper::List opponentsRoom_; // a blow's copy of the opponents' list, its room kept
    std::string effectPath_;              // ShowEffect's template path, its room kept
};

} // namespace game
