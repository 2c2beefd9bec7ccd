#pragma once
// A bout's figures, or the least figures a grade asks for: the best combo, the seconds left on the
// countdown and the hero's HP.

namespace game {

struct ScoreData {
    int combo = 0;
    int time = 0; // seconds
    int hp = 0;
};

} // namespace game
