#pragma once
// The hero's stats for one fight, from the hero table: HP and MP with their starting values (the
// bars' full values), the reach of its blows and the damage of each combo hit.

namespace game {

class ActorData {
public:
    int HP = 0;
    int MP = 0;
    float StartHP = 0;
    float StartMP = 0;
    float dis_atk_min = 0;   // plane reach of a blow, world units
    float dis_atk_min_y = 0; // depth tolerance of a blow, world units
    int atkPoint = 0;        // damage of each combo hit
};

} // namespace game
