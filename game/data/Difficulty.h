#pragma once
// How hard the bosses fight. Normal is the game as its tables ship it.

#include <optional>
#include <string_view>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

// What a difficulty does to a boss's record (BossData::ApplyDifficulty): its HP and the damage of its
// blows and skills are multiplied, and so is its thinking time (the seconds between its decisions:
// above 1 it thinks more slowly). Normal is 1, 1, 1: the tables as they ship.
struct DifficultyFactors {
    float hp = 1;
    float damage = 1;
    float thinkTime = 1;
};

DifficultyFactors difficultyFactors(Difficulty d);

// "Easy", "Normal", "Hard".
std::string_view difficultyName(Difficulty d);
std::optional<Difficulty> difficultyFromName(std::string_view name);

} // namespace game
