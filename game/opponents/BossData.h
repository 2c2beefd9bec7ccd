#pragma once
// The boss's record: its row of "xml/BossInfo" and, once handed to the boss, its live HP and MP.
// BossHelper creates it and keeps a reference; the boss lowers and raises HP and MP in the same record.
// Every value is 0 (the skill arrays empty) until a row is read.

#include <vector>

#include <pugixml.hpp>

#include "game/data/Difficulty.h"

namespace game {

class BossData {
public:
    int enemyId = 0;
    int HP = 0;
    int MP = 0;
    // HP and MP at the hand-over: the maxima and the full bars.
    int startHP = 0;
    int startMP = 0;
    // Fractions of startHP at or below which the boss turns angry / runs away.
    float anglyValue = 0;
    float anxiousValue = 0;
    // Damage of a plain or heavy attack hit.
    int atkPoint = 0;
    // Damage and MP cost of skill 1 and 2; skillCount entries each.
    std::vector<int> skillPoint;
    std::vector<int> skillCostMP;
    // Seconds between decisions while the hero is in reach (halved when angry).
    float thinkTime = 0;
    // Cooldowns in seconds.
    float atkRate = 0;
    float skillRate = 0;
    // World units: attack distance in the normal mood and base reach of a hit; depth reach of a hit;
    // skill distance in the angry mood.
    float dis_atk_min = 0;
    float dis_atk_min_y = 0;
    float dis_atk = 0;
    // Plain attack animations 1 .. atkCount; skills 1 .. skillCount.
    int atkCount = 0;
    int skillCount = 0;

    // Fills the record from one table row. A value that is not a number throws XmlError, leaving the
    // record part filled; the second skill is read only when skillCount is 2.
    void Read(const pugi::xml_node& row);

    // Scales HP, the damage of blows and skills (rounded, at least 1 where it was above 0) and the
    // thinking time by the difficulty's factors. Call it once, before the record is handed over.
    void ApplyDifficulty(const DifficultyFactors& f);

    // Skill k's damage and cost, 0 when the record has no such skill.
    int SkillPoint(int k) const;
    int SkillCostMP(int k) const;
};

} // namespace game
