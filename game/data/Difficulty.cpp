#include "game/data/Difficulty.h"

namespace game {

std::string_view difficultyName(Difficulty d) {
    switch (d) {
    case Difficulty::Easy:
        return "Easy";
    case Difficulty::Normal:
        return "Normal";
    case Difficulty::Hard:
        return "Hard";
    }
    return "Normal";
}

std::optional<Difficulty> difficultyFromName(std::string_view name) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        if (difficultyName(d) == name)
            return d;
    return std::nullopt;
}

DifficultyFactors difficultyFactors(Difficulty d) {
    // Chosen from the built-in player's win rates (docs/balance.md): Easy lets a steady player win
    // every level but the last most of the time, Hard makes the middle levels a real fight.
    switch (d) {
    case Difficulty::Easy:
        return {0.75f, 0.7f, 1.35f};
    case Difficulty::Normal:
        return {};
    case Difficulty::Hard:
        return {1.25f, 1.3f, 0.75f};
    }
    return {};
}

} // namespace game
