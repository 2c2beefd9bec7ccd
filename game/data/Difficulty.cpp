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

} // namespace game
