/*
 * Fills the hero's fight numbers from its table and pushes every later change out to the bars, the
 * texts and whoever listens for MP. The table is read in awake, and start then hands the skill
 * records to the pad's buttons. HP and MP are changed as raw sums first; RefreshBarShow then
 * brings them back into range and redraws, so a change that skipped it could leave a value out of
 * bounds. MP changes raise OnCostMP last, after that correction.
 */
#include "game/fighters/HeroData.h"

#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "game/data/Vembo.h"
#include "game/data/XmlManager.h"
#include "game/data/XmlValue.h"
#include "game/fighters/ActionButtons.h"
#include "game/fighters/Hero.h"

namespace game {

namespace {

// The shortest decimal form of a number: 500 reads "500", 2.5 reads "2.5".
std::string shortest(float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

template <class T> T* findOn(engine::World& world, const char* path) {
    engine::GameObject* o = world.find(path);
    return o ? o->getComponent<T>() : nullptr;
}

// The column names are built from the number: for 2 the row is asked for "skill2Id", "skill2CD",
// "skill2CostMp" and "skill2Point".
void fillSkill(SkillData& skill, const pugi::xml_node& row, int number) {
    std::string prefix = "skill" + std::to_string(number);
    skill.id = XmlValue::Int(row, (prefix + "Id").c_str());
    skill.cdTime = XmlValue::Int(row, (prefix + "CD").c_str());
    skill.costMP = XmlValue::Int(row, (prefix + "CostMp").c_str());
    skill.atkPoint = XmlValue::Int(row, (prefix + "Point").c_str());
}

} // namespace

void HeroData::awake() {
    // The hero first, so a table that fails to read leaves a hero whose hits still find it.
    hero = getComponent<Hero>();
    InitData();
}

void HeroData::InitData() {
    for (const pugi::xml_node& row : XmlManager::GetPackagedXml(world(), "HeroInfo", "/Infos/Info")) {
        _heroData = ActorData{};
        _heroData.HP = XmlValue::Int(row, "hp");
        _heroData.MP = XmlValue::Int(row, "mp");
        _heroData.atkPoint = XmlValue::Int(row, "atk");
        _heroData.dis_atk_min = XmlValue::Float(row, "dis_atk_min");
        _heroData.dis_atk_min_y = XmlValue::Float(row, "dis_atk_min_y");
        fillSkill(*skill_1Data, row, 1);
        fillSkill(*skill_2Data, row, 2);
        fillSkill(*skill_3Data, row, 3);
        // Kept as float so that fraction divides without truncating: 250 of 500 gives 0.5, where
        // integers would give 0.
        _heroData.StartHP = static_cast<float>(_heroData.HP);
        _heroData.StartMP = static_cast<float>(_heroData.MP);
    }
    hp_bar = findOn<engine::Image>(world(), kHpBarPath);
    mp_bar = findOn<engine::Image>(world(), kMpBarPath);
    hp_text = findOn<engine::Text>(world(), kHpTextPath);
    mp_text = findOn<engine::Text>(world(), kMpTextPath);
    if (!hp_bar || !mp_bar || !hp_text || !mp_text)
        log().warn("the hero's status panel is incomplete under \"Canvas/UI/BloodManager/HeroBlood\"");
    RefreshBarShow();
}

void HeroData::start() {
    ActionButtons* pad = ActionButtons::share.get();
    if (!pad) {
        log().info("no action pad in the scene: the skill buttons get no records");
        return;
    }
    skill_1Button = pad->btn_skill1;
    skill_2Button = pad->btn_skill2;
    skill_3Button = pad->btn_skill3;
    if (skill_1Button)
        skill_1Button->SetSkillData(skill_1Data);
    if (skill_2Button)
        skill_2Button->SetSkillData(skill_2Data);
    if (skill_3Button)
        skill_3Button->SetSkillData(skill_3Data);
}

// The first letter of `what` picks the warning flag: 'H' for HP, anything else counts as MP.
float HeroData::fraction(float value, float full, const char* what) {
    if (full > 0)
        return value / full;
    bool& warned = what[0] == 'H' ? warnedZeroHP_ : warnedZeroMP_;
    if (!warned) {
        warned = true;
        log().warn("the hero table's start ", what, " is 0: the ", what, " bar shows empty");
    }
    return 0;
}

// Also enforces the limits. With 480 of 500 HP, AddHP(50) makes 530: the bar is given 1.06, then
// HP drops to 500 and the text reads "500/500".
void HeroData::RefreshBarShow() {
    // The fill comes from the value before the clamp; the image keeps a fill within 0..1.
    if (hp_bar)
        hp_bar->setFillAmount(fraction(static_cast<float>(_heroData.HP), _heroData.StartHP, "HP"));
    if (mp_bar)
        mp_bar->setFillAmount(fraction(static_cast<float>(_heroData.MP), _heroData.StartMP, "MP"));
    _heroData.HP = Vembo::Clamp(_heroData.HP, 0, static_cast<int>(_heroData.StartHP));
    _heroData.MP = Vembo::Clamp(_heroData.MP, 0, static_cast<int>(_heroData.StartMP));
    if (hp_text)
        hp_text->setText(std::to_string(_heroData.HP) + "/" + shortest(_heroData.StartHP));
    if (mp_text)
        mp_text->setText(std::to_string(_heroData.MP) + "/" + shortest(_heroData.StartMP));
}

// A hero already at 0 loses nothing more and still reports dead. Otherwise 30 HP minus 50 gives
// -20, which the refresh raises to 0 before the test.
bool HeroData::CostHP(int val) {
    bool dead;
    if (_heroData.HP <= 0) {
        dead = true;
    } else {
        _heroData.HP -= val;
        RefreshBarShow();
        dead = _heroData.HP <= 0;
    }
    if (hero)
        hero->isDead = dead;
    return dead;
}

// A cost equal to the MP left is paid: 20 of 20 leaves 0. A refused cost raises no event.
bool HeroData::CostMP(int val) {
    if (_heroData.MP < val)
        return false;
    _heroData.MP -= val;
    RefreshBarShow();
    OnCostMP.raise(_heroData.MP);
    return true;
}

void HeroData::AddHP(int val) {
    _heroData.HP += val;
    RefreshBarShow();
}

void HeroData::AddMP(int val) {
    _heroData.MP += val;
    RefreshBarShow();
    // Raised after the refresh, so listeners hear the limited value: 90 of 100 plus 30 is
    // announced as 100.
    OnCostMP.raise(_heroData.MP);
}

bool HeroData::IsCurrentAnimaTag(const std::string& tag) const {
    return hero && hero->IsCurrentAnimaTag(tag);
}

bool HeroData::KeepsPressForLater() const {
    return hero && hero->pressBuffer().wouldKeep(hero->animationTimeLeft());
}

} // namespace game
