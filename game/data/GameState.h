#pragma once
// The state of the running bout, kept in GameSetting::gameState.

namespace game {

enum class GameState {
    Game = 0,
    // Only the ready-go opening holds this; the pause button stops time instead.
    Pause = 1,
    GameResult = 2,
};

} // namespace game
