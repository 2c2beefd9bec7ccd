#include "game/data/GameSetting.h"

#include "game/data/KeyBindings.h"
#include "game/data/PlayerSettings.h"
#include "game/data/TouchLayout.h"

namespace game {

void GameSetting::reset() {
    isTest = false;
    debugKeys = false;
    joystickDynamic = true;
    gameState = GameState::Game;
    isSound = true;
    isMusic = true;
    UpPosY = -0.5f;
    BottomPosY = -2.1f;
    currentLevelId = 4;
    nextLevelId = 0;
    frontLevelId = -1;
    // The player's stored settings start from their defaults too (the app then reads the file).
    PlayerSettings::reset();
    KeyBindings::reset();
    TouchLayout::reset();
}

} // namespace game
