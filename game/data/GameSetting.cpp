#include "game/data/GameSetting.h"

namespace game {

void GameSetting::reset() {
    isTest = false;
    joystickDynamic = true;
    gameState = GameState::Game;
    isSound = true;
    isMusic = true;
    UpPosY = -0.5f;
    BottomPosY = -2.1f;
    currentLevelId = 4;
    nextLevelId = 0;
    frontLevelId = -1;
}

} // namespace game
