/*
 * Fills the record from a table row and scales it by difficulty. Both change the record in place,
 * so the scaling has to come after the last Read, which would overwrite it, and a second scaling
 * would multiply the first. The getters answer 0 for a skill the record lacks.
 */
#include "game/opponents/BossData.h"

#include <algorithm>
#include <cmath>

#include "game/data/XmlValue.h"

namespace game {

void BossData::Read(const pugi::xml_node& row) {
    enemyId = XmlValue::Int(row, "id");
    HP = XmlValue::Int(row, "hp");
    MP = XmlValue::Int(row, "mp");
    atkPoint = XmlValue::Int(row, "atk");
    dis_atk_min = XmlValue::Float(row, "dis_atk_min");
    dis_atk_min_y = XmlValue::Float(row, "dis_atk_min_y");
    dis_atk = XmlValue::Float(row, "dis_atk");
    anglyValue = XmlValue::Float(row, "anglyValue");
    anxiousValue = XmlValue::Float(row, "anxiousValue");
    skillRate = XmlValue::Float(row, "skillRate");
    atkRate = XmlValue::Float(row, "atkRate");
    thinkTime = XmlValue::Float(row, "thinkTime");
    skillCount = XmlValue::Int(row, "skillCount");
    atkCount = XmlValue::Int(row, "atkCount");
    // A negative count would size the arrays absurdly; it reads as no skill at all.
    size_t slots = skillCount > 0 ? static_cast<size_t>(skillCount) : 0;
    // Clears both arrays, so a second row read into the same record keeps no skill of the first.
    skillPoint.assign(slots, 0);
    skillCostMP.assign(slots, 0);
    if (slots == 0)
        return;
    skillPoint[0] = XmlValue::Int(row, "skill1Point");
    skillCostMP[0] = XmlValue::Int(row, "skill1CostMp");
    if (skillCount == 2) {
        skillPoint[1] = XmlValue::Int(row, "skill2Point");
        skillCostMP[1] = XmlValue::Int(row, "skill2CostMp");
    }
}

int BossData::SkillPoint(int k) const {
    return k >= 0 && static_cast<size_t>(k) < skillPoint.size() ? skillPoint[static_cast<size_t>(k)] : 0;
}

int BossData::SkillCostMP(int k) const {
    return k >= 0 && static_cast<size_t>(k) < skillCostMP.size() ? skillCostMP[static_cast<size_t>(k)] : 0;
}

void BossData::ApplyDifficulty(const DifficultyFactors& f) {
    // Halves round away from zero: 10 by 1.25 is 12.5 and gives 13. 3 by 0.1 rounds to 0 and is
    // lifted to 1, while a value of 0 stays 0.
    auto scale = [](int v, float by) {
        return v > 0 ? std::max(1, static_cast<int>(std::lround(v * by))) : v;
    };
    HP = scale(HP, f.hp);
    atkPoint = scale(atkPoint, f.damage);
    for (int& p : skillPoint)
        p = scale(p, f.damage);
    // MP and the skill costs stay as the table gives them.
    thinkTime *= f.thinkTime;
}

} // namespace game
