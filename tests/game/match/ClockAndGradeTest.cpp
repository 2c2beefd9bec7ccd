// The countdown's one formatter of seconds and the grading rules of a won bout.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/match/GameResultHelper.h"
#include "game/match/TimeHelper.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Whole hours are dropped, so 3725 s, which is 1 h 2 min 5 s, reads "02:05", and 3600 s starts
// again at "00:00". Negative time wraps backwards: -1 reads as the last second of an hour,
// "59:59".
TEST(ParseToTimeTest, SecondsReadAsMinutesAndSecondsOfTheHour) {
    struct Case {
        int seconds;
        const char* shown;
    };
    const Case cases[] = {
        {0, "00:00"},    {9, "00:09"},    {59, "00:59"},    {60, "01:00"},  {95, "01:35"},
        {240, "04:00"},  {599, "09:59"},  {600, "10:00"},   {750, "12:30"}, {3599, "59:59"},
        {3600, "00:00"}, {3725, "02:05"}, {86399, "59:59"}, {-1, "59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeHelper::ParseToTime(c.seconds), c.shown) << c.seconds << " s";
}

// The grade a result screen gives a bout, from the rules it builds (S 10/110/200, A 8/110/180,
// B 6/110/150, C 4/90/120, D 1/1/1: combo, seconds left, HP).
ScoreResult grade(int combo, int time, int hp) {
    // The rules are built by the screen component, so each call makes a small world with one in it
    // and grades against that real list.
    testing_support::TestWorld tw;
    tw->types().add<GameResultHelper>("GameResultHelper");
    auto& screen = tw->createObject("Result").addComponent<GameResultHelper>();
    EXPECT_EQ(screen.scoreLisst.size(), 5u);
    ScoreData score = GameResultHelper::SetScoreData(combo, time, hp);
    // The rules run from the strictest to the easiest, so the first one met is the best grade, and
    // its index is the value ParseScore turns into that grade.
    for (size_t i = 0; i < screen.scoreLisst.size(); ++i)
        if (GameResultHelper::GetResult(score, screen.scoreLisst[i]))
            return GameResultHelper::ParseScore(static_cast<int>(i));
    // Reached when not even the last rule is met, as with a bout of all zeros.
    return ScoreResult::D;
}

TEST(GradingTest, TwoOfThreeFiguresAtOrAboveTheRuleGiveTheGrade) {
    struct Case {
        int combo, time, hp;
        ScoreResult expected;
        const char* why;
    };
    using S = ScoreResult;
    // Each row sits on or just beside a limit. With 9, 109 and 200, S (10/110/200) is met by HP
    // alone, which is one figure and not enough; A (8/110/180) is met by combo and HP, so the
    // grade is A.
    const Case cases[] = {
        {12, 100, 210, S::S, "combo and HP of S; the time falls short"},
        {10, 110, 0, S::S, "combo and time exactly at S"},
        {0, 110, 200, S::S, "time and HP exactly at S"},
        {9, 109, 200, S::A, "S by HP alone; A by combo and HP"},
        {9, 50, 185, S::A, "nothing of S; A's combo and HP"},
        {8, 110, 0, S::A, "A exactly by combo and time"},
        {7, 110, 179, S::B, "A by time alone; B by time and HP"},
        {6, 0, 150, S::B, "B exactly by combo and HP"},
        {5, 109, 149, S::C, "B by nothing; C by combo and HP"},
        {4, 90, 0, S::C, "C exactly by combo and time"},
        {3, 120, 100, S::D, "S, A, B and C each by time alone"},
        {3, 89, 119, S::D, "each figure one short of C"},
        {1, 1, 0, S::D, "D exactly by combo and time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grade(c.combo, c.time, c.hp), c.expected) << c.why;
}

TEST(GradingTest, AFigureOneShortOfEveryRuleMeetsNone) {
    // The first argument is the bout and the second the rule; the three lines meet none, one and
    // two of its figures, and the result turns true at two.
    EXPECT_FALSE(GameResultHelper::GetResult({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(GameResultHelper::GetResult({1, 0, 0}, {1, 1, 1})) << "one condition is not enough";
    EXPECT_TRUE(GameResultHelper::GetResult({1, 1, 0}, {1, 1, 1}));
}

TEST(GradingTest, ParseScoreKeepsTheFiveGradesAndMakesAnythingElseD) {
    struct Case {
        int value;
        ScoreResult expected;
    };
    // The values 5 and -1 lie just outside the range on either side, and 99 lies far beyond it.
    const Case cases[] = {{0, ScoreResult::S},  {1, ScoreResult::A}, {2, ScoreResult::B},
                          {3, ScoreResult::C},  {4, ScoreResult::D}, {5, ScoreResult::D},
                          {-1, ScoreResult::D}, {99, ScoreResult::D}};
    for (const Case& c : cases)
        EXPECT_EQ(GameResultHelper::ParseScore(c.value), c.expected) << c.value;
}

} // namespace
