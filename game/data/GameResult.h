#pragma once
// How a bout ended, as the match manager announces it (only ever Win or Lose).

namespace game {

enum class GameResult {
    Game = 0,
    Win = 1,
    Lose = 2,
};

} // namespace game
