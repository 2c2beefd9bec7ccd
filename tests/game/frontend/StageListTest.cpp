/*
 * Drives the level-select screen, a ring of seven cards turned by swipes, arrow keys and buttons,
 * and checks what the cards show and start. A test puts any level table or GameSetting value it
 * needs in place before it opens the scene. It then lets frames or seconds pass, so that the entry
 * and turning tweens can end before the asserts. A card's pivotIndex is its place in the ring,
 * with 0 at the centre, and centred() finds the card there. Cards 0 to 5 are levels with table
 * rows, and card 6 is the more-games card.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrontendFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GameSetting.h"
#include "game/frontend/SelectHelper.h"
#include "game/frontend/Stage.h"

using namespace frontend_testing;
using engine::Key;
using game::GameSetting;

namespace {

// One row of the level table, its attributes in the order the tests later search for in the saved
// text. Score 1 shows as grade_A. The default 4 stands in the rows of won and unwon levels alike,
// so the score alone does not tell whether a level was won.
std::string row(int id, int unLock, int tween, int score = 4) {
    return "<Info id=\"" + std::to_string(id) + "\" unLock=\"" + std::to_string(unLock) + "\" tween=\"" +
           std::to_string(tween) + "\" score=\"" + std::to_string(score) + "\"/>\n";
}

class StageListTest : public FrontendFixture {
protected:
    game::Stage& card(int i) { return component<game::Stage>("Canvas/Stages/card" + std::to_string(i)); }
    std::string cardPath(int i) { return "Canvas/Stages/card" + std::to_string(i); }
    // Asks the seven cards in turn for pivot 0. The -1 for an empty centre matches no card number,
    // so a comparison with one fails.
    int centred() {
        for (int i = 0; i < 7; ++i)
            if (card(i).pivotIndex == 0)
                return i;
        return -1;
    }
    // A level swipe around x 640, positive to the right: 150 runs from 565 to 715, and -100 from
    // 690 to 590.
    void swipeBy(float dx) { swipe({640 - dx / 2, 600}, {640 + dx / 2, 600}); }
};

// Each full hundred pixels is one place, and the pivots wrap round seven: 150 to the right takes
// card 0 from 0 to 1, and 100 to the left takes it from 0 to 6. A swipe of 450 would be four
// places but stops at two, one on release and one 0.2 s later, hence 1 and then 2.
TEST_F(StageListTest, ASwipeMovesOnePlaceAHundredPixelsAndTwoAtMost) {
    struct Case {
        float dx;
        int afterRelease; // card 0's pivot once the release frame is over
        int afterPause;   // ... and 0.25 s later
    };
    for (Case c : {Case{99, 0, 0}, Case{150, 1, 1}, Case{450, 1, 2}, Case{-100, 6, 6}, Case{-250, 6, 5},
                   Case{-999, 6, 5}}) {
        SCOPED_TRACE(c.dx);
        // Opened again for each case, so that card 0 starts from the centre and not from where the
        // last swipe left it.
        open("stagelist");
        seconds(1);
        swipeBy(c.dx);
        EXPECT_EQ(card(0).pivotIndex, c.afterRelease);
        seconds(0.25f);
        EXPECT_EQ(card(0).pivotIndex, c.afterPause) << "at most two places, 0.2 s apart";
        // Half a second leaves room for two more steps of 0.2 s, so a third place would show here.
        seconds(0.5f);
        EXPECT_EQ(card(0).pivotIndex, c.afterPause) << "and no more";
    }
}

// Going forward counts the pivots down: card 1 moves from 1 to 0 and card 0 from 0 to 6, the same
// turn as a swipe to the left. The centre is read right after each press, so the pivots must
// change with the press and not when a tween ends.
TEST_F(StageListTest, TheButtonsAndArrowKeysMoveOnePlaceAndOnlyTheCentreCardResponds) {
    open("stagelist");
    seconds(1);
    click(centreOf("Canvas/right"));
    EXPECT_EQ(centred(), 1) << "\">\" goes forward: the next card, on the right, comes in";
    key(Key::Left);
    EXPECT_EQ(centred(), 0);
    key(Key::Left);
    EXPECT_EQ(centred(), 6) << "back from the first card: the last, on the far left";
    // Two steps forward from card 6 cross the seam of the ring: 6, 0, 1.
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(centred(), 1);
    seconds(1);
    EXPECT_TRUE(component<engine::Button>(cardPath(1)).interactable());
    EXPECT_FALSE(component<engine::Button>(cardPath(0)).interactable());
    click(centreOf(cardPath(0))); // off centre: its button is disabled
    EXPECT_EQ(sceneName(), "stagelist");
}

TEST_F(StageListTest, TheCentreCardStartsItsLevelThroughTheLoadingScreen) {
    open("stagelist");
    seconds(1);
    click(centreOf(cardPath(0)));
    EXPECT_EQ(sceneName(), "loading");
    EXPECT_EQ(GameSetting::currentLevelId, 0);
    EXPECT_EQ(GameSetting::nextLevelId, GameSetting::level_play);
}

TEST_F(StageListTest, ALockedCentreCardShakesAndNothingElse) {
    open("stagelist");
    key(Key::Right); // card 1, locked in a fresh table
    seconds(1);
    ASSERT_EQ(centred(), 1);
    // Read after the entry second, so the comparison below covers what the Return key does and not
    // what entering the scene may save.
    std::string before = readLevelTable();
    key(Key::Return);
    frames(5);
    // Sampled in the middle of the shake; the absolute value below accepts a tilt to either side.
    float tilt = object(cardPath(1)).transform().localEulerAngles().z;
    EXPECT_GT(std::fabs(tilt), 3.0f) << "the card tilts, as far as the eye sees";
    seconds(0.4f);
    EXPECT_NEAR(object(cardPath(1)).transform().localEulerAngles().z, 0.0f, 1e-3f) << "and is upright again";
    EXPECT_EQ(sceneName(), "stagelist");
    EXPECT_EQ(readLevelTable(), before);
}

TEST_F(StageListTest, TheMoreGamesCardTellsTheHost) {
    open("stagelist");
    // One step back from card 0 wraps round to card 6.
    key(Key::Left);
    seconds(1);
    ASSERT_EQ(centred(), 6);
    key(Key::Return);
    EXPECT_EQ(sent("moreGame2"), 1);
    EXPECT_EQ(sceneName(), "stagelist");
}

TEST_F(StageListTest, ANewlyUnlockedLevelIsTurnedToAndItsRingIsRecorded) {
    // Level 1 is open with tween 0, the mark of an unlocking whose ring has not played yet; level
    // 0 is won with an A.
    writeLevelTable(row(0, 1, 1, 1) + row(1, 1, 0) + row(2, 0, 0) + row(3, 0, 0) + row(4, 0, 0) +
                    row(5, 0, 0));
    open("stagelist");
    EXPECT_EQ(centred(), 1) << "the row turned to the last unlocked card";
    EXPECT_TRUE(object(cardPath(1) + "/lock").activeSelf()) << "locked until its ring plays";
    // The saved row still has tween 0 at 0.5 s and has 1 at 1 s, so the mark is written when the
    // ring plays and not on entry.
    seconds(0.5f);
    EXPECT_NE(readLevelTable().find("id=\"1\" unLock=\"1\" tween=\"0\""), std::string::npos);
    seconds(0.5f); // the first scale tween ends 0.8 s after entry
    EXPECT_FALSE(object(cardPath(1) + "/lock").activeSelf());
    EXPECT_TRUE(component<engine::Image>(cardPath(1) + "/ring").enabled());
    EXPECT_NE(readLevelTable().find("id=\"1\" unLock=\"1\" tween=\"1\""), std::string::npos);
    EXPECT_FALSE(component<engine::Image>(cardPath(1) + "/score").enabled())
        << "no grade until the next visit";

    open("stagelist"); // the next visit shows it plainly
    seconds(1);
    EXPECT_FALSE(component<engine::Image>(cardPath(1) + "/ring").enabled());
    EXPECT_FALSE(object(cardPath(1) + "/lock").activeSelf());
    EXPECT_TRUE(component<engine::Image>(cardPath(0) + "/score").enabled());
    auto& grade = component<engine::Image>(cardPath(0) + "/score");
    EXPECT_NE(grade.sprite->resourcePath().find("grade_A"), std::string::npos);
}

TEST_F(StageListTest, ThinTablesShowLockedCardsWithOneWarning) {
    struct Case {
        const char* what;
        std::string rows;
        const char* warning;
    };
    const Case cases[] = {
        {"the first level locked",
         row(0, 0, 0) + row(1, 0, 0) + row(2, 0, 0) + row(3, 0, 0) + row(4, 0, 0) + row(5, 0, 0),
         "first level locked"},
        {"fewer rows than cards", row(0, 1, 1) + row(1, 1, 1) + row(2, 1, 0), "rows for 6 level cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevelTable(c.rows);
        // Emptied for each case, so that the count of one warning belongs to this table alone.
        tw.clearLog();
        open("stagelist");
        seconds(1.5f);
        EXPECT_EQ(warningsAbout(c.warning), 1);
        EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
        // Card 5 is locked by its own row in the first table and by the lack of one in the second,
        // which ends at card 2.
        EXPECT_TRUE(object(cardPath(5) + "/lock").activeSelf());
        EXPECT_FALSE(object(cardPath(6) + "/lock").activeSelf()) << "the more-games card needs no row";
    }
}

TEST_F(StageListTest, TheBackKeyAndButtonReturnToTheMenuAndTheHostHearsStartbutton) {
    open("stagelist");
    // The message goes out on entering the list, before any key is pressed.
    EXPECT_EQ(sent("startbutton"), 1);
    key(Key::Escape);
    EXPECT_EQ(sceneName(), "menu");
    open("stagelist");
    click(centreOf("Canvas/back"));
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(StageListTest, MusicSwitchedOffStaysOff) {
    // Set before the scene opens, because the mute is checked straight after entry with no further
    // change.
    GameSetting::isMusic = false;
    open("stagelist");
    EXPECT_TRUE(component<engine::AudioSource>("Canvas/Stages").mute());
}

TEST_F(StageListTest, BackFromAWinTheUnlockedLevelIsInFrontAndOnlyWonLevelsShowAGrade) {
    writeLevelTable(row(0, 1, 1, 2) + row(1, 1, 1) + row(2, 1, 1) + row(3, 1, 1) + row(4, 0, 0) +
                    row(5, 0, 0));
    // Card 2 is neither the first card nor the last unlocked one, which is 3, so finding it in the
    // centre shows that this value was used.
    GameSetting::frontLevelId = 2; // a win on level 1, replayed after level 3 was open
    open("stagelist");
    EXPECT_EQ(centred(), 2);
    EXPECT_EQ(GameSetting::frontLevelId, -1) << "used once";
    seconds(1);
    struct Case {
        int card;
        bool graded;
    };
    // Won: 0 (a B), 1 and 2 (each opened the next); never won: 3 (open, the next locked), 4 (locked).
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(component<engine::Image>(cardPath(c.card) + "/score").enabled(), c.graded);
    }
}

} // namespace
