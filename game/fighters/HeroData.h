#pragma once
// The hero's numbers for one fight: HP and MP with their starting values, the combo's damage, the
// reach of its blows and one record per skill, read from the hero table ("xml/HeroInfo") when the
// hero is created. It keeps the two bars and their texts at the top of the screen up to date, is the
// only place where the hero's HP and MP change, and tells the skill buttons after every MP change.

#include <memory>
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/ActorData.h"
#include "game/fighters/SkillCaster.h"
#include "game/fighters/SkillData.h"
#include "game/fighters/SkillSlot.h"

namespace game {

class Hero;

class HeroData : public SkillCaster {
public:
    ActorData _heroData;
    Hero* hero = nullptr; // on the same object

    engine::Handle<SkillSlot> skill_1Button;
    engine::Handle<SkillSlot> skill_2Button;
    engine::Handle<SkillSlot> skill_3Button;
    // Shared with the skill buttons; refilled in place when the table is read again.
    std::shared_ptr<SkillData> skill_1Data = std::make_shared<SkillData>();
    std::shared_ptr<SkillData> skill_2Data = std::make_shared<SkillData>();
    std::shared_ptr<SkillData> skill_3Data = std::make_shared<SkillData>();

    engine::Handle<engine::Image> hp_bar;
    engine::Handle<engine::Image> mp_bar;
    engine::Handle<engine::Text> hp_text;
    engine::Handle<engine::Text> mp_text;

    static constexpr const char* kHpBarPath = "Canvas/UI/BloodManager/HeroBlood/hp";
    static constexpr const char* kMpBarPath = "Canvas/UI/BloodManager/HeroBlood/mp";
    static constexpr const char* kHpTextPath = "Canvas/UI/BloodManager/HeroBlood/hp_text";
    static constexpr const char* kMpTextPath = "Canvas/UI/BloodManager/HeroBlood/mp_text";

    void awake() override;
    void start() override;

    // Reads the hero table; with several rows the last one wins. A row with a missing or malformed
    // number stops here with the table's error (the bars are then left as they are).
    void InitData();
    void RefreshBarShow();

    // Takes `val` HP off; true when the hero is now dead.
    bool CostHP(int val);
    // Pays `val` MP; false (and nothing changes) when the hero has less.
    bool CostMP(int val);
    void AddHP(int val);
    void AddMP(int val);

    int GetHP() const { return _heroData.HP; }
    int GetMP() const override { return _heroData.MP; }
    int GetAtk() const { return _heroData.atkPoint; }
    bool IsCurrentAnimaTag(const std::string& tag) const override;
    bool KeepsPressForLater() const override;

    static void reflect(engine::TypeBuilder<HeroData>& t) {
        t.field("hp_bar", &HeroData::hp_bar);
        t.field("mp_bar", &HeroData::mp_bar);
        t.field("hp_text", &HeroData::hp_text);
        t.field("mp_text", &HeroData::mp_text);
        t.method("AddHP", &HeroData::AddHP);
        t.method("AddMP", &HeroData::AddMP);
        t.method("RefreshBarShow", &HeroData::RefreshBarShow);
    }

private:
    // A bar's fill: value / full, or an empty bar (with one warning) when the full value is 0.
    float fraction(float value, float full, const char* what);
    bool warnedZeroHP_ = false;
    bool warnedZeroMP_ = false;
};

} // namespace game
