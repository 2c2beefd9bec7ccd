#pragma once
// The few values every scene shares: the test-build flag, the sound and music switches, the joystick
// mode, the state of the running bout, the depth band fighters stand in, the level chosen on a
// selection screen and the scene the loading screen loads next. They live as long as the process and
// are never stored (the switches follow the player's volumes, PlayerSettings, which are); reset() puts
// the launch defaults back (the app calls it at start, tests before
// each case). Everything runs on the main thread, so there is no locking.

#include "game/data/GameState.h"

namespace game {

class GameSetting {
public:
    GameSetting() = default;

    // Scene build indices. The splash ends by loading the main menu, which shares index 0.
    static constexpr int level_splash = 0;
    static constexpr int level_menu = 0;
    static constexpr int level_select = 1;
    static constexpr int level_loading = 2;
    static constexpr int level_play = 3;

    // While true, no message goes to the host activity.
    static inline bool isTest = false;
    // The developer's test keys (--debug-keys): J, H, U, I and O play the hero's actions directly,
    // past the buttons' cooldowns; R and E hurt the hero, T makes the boss try a skill, 1 and 2 test
    // the unlock and the supplies. Without it those keys do nothing of the kind.
    static inline bool debugKeys = false;
    // The joystick's dynamic-mode switch records its choice here.
    static inline bool joystickDynamic = true;
    static inline GameState gameState = GameState::Game;
    static inline bool isSound = true;
    static inline bool isMusic = true;
    // The ground band: a grounded fighter stands at BottomPosY <= y <= UpPosY (world units).
    static inline float UpPosY = -0.5f;
    static inline float BottomPosY = -2.1f;
    // The level started last; entering a fight without a selection screen plays level 4.
    static inline int currentLevelId = 4;
    // The scene index the loading screen loads.
    static inline int nextLevelId = 0;
    // The level a selection screen brings to the front when it next opens (-1: its usual front);
    // "Continue" after a win sets it to the level the win unlocked.
    static inline int frontLevelId = -1;

    // Back to the defaults of a fresh launch.
    static void reset();
};

} // namespace game
