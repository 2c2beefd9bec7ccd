/*
 * Checks the game's static settings and the small number helpers in Vembo. The GameSetting test
 * moves fields off their launch values and expects reset to bring them back. The Vembo tests run
 * tables through ClampMin, ClampMax and Clamp, including ranges whose limits are swapped, and then
 * measure distances along single axes.
 */
#include <gtest/gtest.h>

#include "game/data/GameSetting.h"
#include "game/data/Vembo.h"

using game::GameSetting;
using game::GameState;
using game::Vembo;

namespace {

TEST(GameSettingTest, ResetRestoresTheLaunchDefaults) {
    // Each field gets a value other than its default first, since a field already at its default
    // would pass even if reset skipped it.
    GameSetting::isTest = true;
    GameSetting::joystickDynamic = false;
    GameSetting::gameState = GameState::GameResult;
    GameSetting::isSound = false;
    GameSetting::isMusic = false;
    GameSetting::UpPosY = 3;
    GameSetting::BottomPosY = 2;
    GameSetting::currentLevelId = 0;
    GameSetting::nextLevelId = GameSetting::level_play;

    GameSetting::reset();

    EXPECT_FALSE(GameSetting::isTest);
    EXPECT_TRUE(GameSetting::joystickDynamic);
    EXPECT_EQ(GameSetting::gameState, GameState::Game);
    EXPECT_TRUE(GameSetting::isSound);
    EXPECT_TRUE(GameSetting::isMusic);
    EXPECT_FLOAT_EQ(GameSetting::UpPosY, -0.5f);
    EXPECT_FLOAT_EQ(GameSetting::BottomPosY, -2.1f);
    // The upper limit must stay above the lower one: -0.5 over -2.1 leaves a band 1.6 high.
    EXPECT_GT(GameSetting::UpPosY, GameSetting::BottomPosY);
    // A fight entered without a selection screen plays level 4.
    EXPECT_EQ(GameSetting::currentLevelId, 4);
    EXPECT_EQ(GameSetting::nextLevelId, GameSetting::level_menu);
}

TEST(VemboTest, IntegerClamps) {
    struct Case {
        // The last three columns are the expected results of ClampMin, ClampMax and Clamp for the
        // same value. With 5 in 10..0, ClampMin raises it to 10, ClampMax lowers it to 0, and
        // Clamp gives 0 because the upper limit is tested first.
        int value, minValue, maxValue, clampMin, clampMax, clamp;
    };
    const Case cases[] = {
        {5, 0, 10, 5, 5, 5},
        {-3, 0, 10, 0, -3, 0},
        {12, 0, 10, 12, 10, 10},
        {0, 0, 10, 0, 0, 0},
        {10, 0, 10, 10, 10, 10}, // at the limits: the limit
        // min > max: the upper limit is tested first, so it wins whenever it is reached
        {5, 10, 0, 10, 0, 0},
        {12, 10, 0, 12, 0, 0},
        {-5, 10, 0, 10, -5, 10},
        {500, 0, 500, 500, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.minValue << ".." << c.maxValue);
        EXPECT_EQ(Vembo::ClampMin(c.value, c.minValue), c.clampMin);
        EXPECT_EQ(Vembo::ClampMax(c.value, c.maxValue), c.clampMax);
        EXPECT_EQ(Vembo::Clamp(c.value, c.minValue, c.maxValue), c.clamp);
    }
    // The stage list caps its swipe steps at 2.
    EXPECT_EQ(Vembo::ClampMax(5, 2), 2);
}

TEST(VemboTest, FloatClamps) {
    struct Case {
        float value, minValue, maxValue, clampMin, clampMax, clamp;
    };
    // The same shapes as the integer table: inside, below, above, on each limit, then swapped
    // limits. For -2 in 1..0 the upper limit is not reached, so the lower one applies and gives 1.
    const Case cases[] = {
        {0.5f, 0, 1, 0.5f, 0.5f, 0.5f},
        {-0.5f, 0, 1, 0, -0.5f, 0},
        {1.5f, 0, 1, 1.5f, 1, 1},
        {0, 0, 1, 0, 0, 0},
        {1, 0, 1, 1, 1, 1},
        {0.5f, 1, 0, 1, 0, 0},
        {2, 1, 0, 2, 0, 0},
        {-2, 1, 0, 1, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.minValue << ".." << c.maxValue);
        EXPECT_FLOAT_EQ(Vembo::ClampMin(c.value, c.minValue), c.clampMin);
        EXPECT_FLOAT_EQ(Vembo::ClampMax(c.value, c.maxValue), c.clampMax);
        EXPECT_FLOAT_EQ(Vembo::Clamp(c.value, c.minValue, c.maxValue), c.clamp);
    }
}

TEST(VemboTest, DistancesAreAbsoluteAndIgnoreTheOtherAxes) {
    // The points differ on all three axes, by 2, 1.25 and 10, so a distance that mixed in another
    // axis would show. Both orders are tried because the sign must not matter: 1.5 - (-0.5) and
    // its reverse both give 2.
    engine::Vec3 a{1.5f, -2.0f, 7}, b{-0.5f, -0.75f, -3};
    EXPECT_FLOAT_EQ(Vembo::GetDisX(a, b), 2.0f);
    EXPECT_FLOAT_EQ(Vembo::GetDisX(b, a), 2.0f);
    EXPECT_FLOAT_EQ(Vembo::GetDisY(a, b), 1.25f);
    EXPECT_FLOAT_EQ(Vembo::GetDisY(b, a), 1.25f);
}

} // namespace
