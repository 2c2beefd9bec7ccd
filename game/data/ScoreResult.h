#pragma once
// The grade of a bout, best first. The level table stores it as the digit of its value ("0" for S).

namespace game {

enum class ScoreResult {
    S = 0,
    A = 1,
    B = 2,
    C = 3,
    D = 4,
};

} // namespace game
