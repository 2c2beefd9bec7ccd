#pragma once
// How hard the bosses fight. Normal is the game as its tables ship it.

#include <optional>
#include <string_view>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

// "Easy", "Normal", "Hard".
std::string_view difficultyName(Difficulty d);
std::optional<Difficulty> difficultyFromName(std::string_view name);

} // namespace game
