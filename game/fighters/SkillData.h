#pragma once
// One skill's record from the hero table: its cooldown (run by the skill button), its MP cost and its
// damage. The hero's data keeps the records (shared, so a skill button that holds one never dangles)
// and refills them when the table is read again.

namespace game {

class SkillData {
public:
    int id = 0;       // the skill's id in the table; nothing reads it
    int cdTime = 0;   // cooldown, seconds
    int costMP = 0;   // MP the skill costs
    int atkPoint = 0; // damage the skill deals
};

} // namespace game
