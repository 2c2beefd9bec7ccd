/*
 * Drives the level selection screen through swipes, clicks, keys and touches and checks the disc
 * of six level icons. One number links most checks: the stop, which is the net count of positive
 * turns modulo 6. Icon i then has index (i + stop) % 6, the disc stands at 60 degrees times the
 * stop, and the icon at index 0 gives the current level, (6 - stop) % 6. The preview, grade, hint
 * and start button all follow from that front level and its row in the level table. Turns take
 * time, so tests call settle before they read positions or the current level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrontendFixture.h"
#include "engine/ui/Image.h"
#include "game/data/GameSetting.h"
#include "game/frontend/Platform.h"
#include "game/frontend/SelectBossManager.h"
#include "game/frontend/SelectIcon.h"

using namespace frontend_testing;
using engine::Key;
using engine::Vec2;
using game::GameSetting;

namespace {

const char* kPlatform = "Canvas/Platform";

class DiscSelectionTest : public FrontendFixture {
protected:
    // Looked up again on each call, so it stays right after open has loaded the scene anew.
    game::Platform& platform() { return component<game::Platform>(kPlatform); }
    // Takes an icon's fixed number and gives its present place round the disc, with 0 at the
    // front.
    int indexOf(int icon) { return platform().icons[static_cast<size_t>(icon)]->index; }
    // Brings the angle into 0 up to 360, so that a turn of -120 degrees reads as 240: -120 + 720
    // is 600, less 360.
    float discAngle() {
        float z = object("Canvas/Platform/Disc").transform().localEulerAngles().z;
        return std::fmod(z + 720.0f, 360.0f);
    }
    // A swipe of `dx` pixels across, starting at height `y` (bottom-left origin), on the disc.
    void swipeAt(float y, float dx) { swipe({900 - dx / 2, y}, {900 + dx / 2, y}); }
    // Negative (clockwise) and positive turns, by dragging the upper half right or left.
    void turnDown() { swipeAt(600, 120); }
    void turnUp() { swipeAt(600, -120); }
    void settle() { seconds(1.0f); } // a turn takes 0.8 s
    // Asks for the state in the hierarchy, so an active object under a hidden parent counts as not
    // visible.
    bool visible(const std::string& path) { return object(path).activeInHierarchy(); }
    // Counts animated bosses and silhouettes together over all six levels, so a boss and a mask
    // shown at once would give 2.
    int activePreviews() {
        int n = 0;
        for (int i = 0; i < 6; ++i)
            n += visible("Canvas/Preview/boss" + std::to_string(i)) +
                 visible("Canvas/Preview/mask" + std::to_string(i));
        return n;
    }
};

// The sign of a turn depends on where the swipe runs: a drag to the right is negative in the upper
// half and positive in the lower, as when pushing a wheel by hand. One negative turn from 0 wraps
// to list index 5.
TEST_F(DiscSelectionTest, SwipesTurnTheDiscByHeightAndDirection) {
    struct Case {
        const char* what;
        float y;
        float dx;
        int listIndex; // 0: no turn, 5: one negative turn, 1: one positive turn
    };
    const Case cases[] = {
        {"50 pixels is a tap", 600, 50, 0},
        {"51 pixels turns", 600, 51, 5},
        {"upper half, to the right: negative", 600, 120, 5},
        {"upper half, to the left: positive", 600, -120, 1},
        {"lower half, to the left: negative", 100, -120, 5},
        {"lower half, to the right: positive", 100, 120, 1},
        {"the middle row counts as the lower half", 360, 120, 1},
        {"a vertical swipe never turns", 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the scene again puts the disc back at 0 for every case.
        open("selection");
        // A dx of 0 marks the vertical case, which uses its own start and end points and ignores
        // y.
        if (c.dx == 0)
            swipe({900, 100}, {900, 600});
        else
            swipeAt(c.y, c.dx);
        // Read without settling: the list index and the icon indexes change when the swipe ends,
        // not when the turn does.
        EXPECT_EQ(platform().currentListIndex, c.listIndex);
        if (c.listIndex == 5) {
            EXPECT_EQ(indexOf(1), 0) << "the icon that had index 1 comes to the front";
        }
        if (c.listIndex == 1) {
            EXPECT_EQ(indexOf(5), 0) << "the icon that had index 5 comes to the front";
        }
    }
}

TEST_F(DiscSelectionTest, TheIndexRuleHoldsAfterTurnsBothWays) {
    open("selection");
    int net = 0; // positive turns minus negative ones
    // The net count runs 1, 2, 1, 2, 1, 0, -1, -2, -1, -2, so the disc passes its start and is
    // also tested on the negative side.
    const int turns[] = {+1, +1, -1, +1, -1, -1, -1, -1, +1, -1};
    for (int t : turns) {
        t > 0 ? turnUp() : turnDown();
        net += t;
        settle();
        // C++ keeps the sign in a remainder, hence the added 6: a net of -2 gives stop 4, an angle
        // of 240 degrees and level 2 in front.
        int stop = ((net % 6) + 6) % 6;
        SCOPED_TRACE("after net turns " + std::to_string(net));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(indexOf(i), (i + stop) % 6) << "icon " << i;
        EXPECT_EQ(platform().currentListIndex, stop);
        EXPECT_NEAR(discAngle(), 60.0f * static_cast<float>(stop), 0.5f);
        int front = (6 - stop) % 6;
        EXPECT_EQ(platform().currentLevelId, front) << "the front icon's level is current";
        EXPECT_EQ(activePreviews(), 1) << "exactly one preview shows";
    }
}

// Six steps of 60 degrees make a full circle, so indexes and angle must equal those at the start.
// Only the front icon has the larger scale of 1.4.
TEST_F(DiscSelectionTest, SixTurnsOneWayComeBackToTheStartAndTheFrontIconGrows) {
    open("selection");
    for (int i = 0; i < 6; ++i) {
        turnUp();
        settle();
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(indexOf(i), i);
    EXPECT_NEAR(discAngle(), 0.0f, 0.5f);
    EXPECT_NEAR(object("Canvas/Platform/Disc/icon0").transform().localScale().x, 1.4f, 1e-3f);
    EXPECT_NEAR(object("Canvas/Platform/Disc/icon1").transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(DiscSelectionTest, TheVersusImagesHideWhileTheDiscTurnsAndTurnsOverlap) {
    open("selection");
    auto& vs = component<engine::Image>("Canvas/Platform/Disc/vs");
    turnUp();
    EXPECT_FALSE(vs.enabled());
    turnUp(); // a second swipe mid-turn starts another turn at once
    // The index counts both swipes at once, though the first turn has not ended. The angle catches
    // up after settle: two stops are 120 degrees, with level 4 in front.
    EXPECT_EQ(platform().currentListIndex, 2);
    settle();
    EXPECT_TRUE(vs.enabled());
    EXPECT_NEAR(discAngle(), 120.0f, 0.5f);
    EXPECT_EQ(platform().currentLevelId, 4);
}

TEST_F(DiscSelectionTest, TheKeyboardTurnsTheDiscAndStarts) {
    open("selection");
    // Right works as a positive turn: stop 1 brings level 5 to the front, and Left takes it back
    // to 0.
    key(Key::Right);
    settle();
    EXPECT_EQ(platform().currentLevelId, 5);
    key(Key::Left);
    settle();
    EXPECT_EQ(platform().currentLevelId, 0);
    // The key press alone leaves the screen; no release is sent.
    frame({{engine::InputEvent::Type::KeyDown, Key::Return}});
    EXPECT_EQ(sceneName(), "loading");
    EXPECT_EQ(GameSetting::currentLevelId, 0);
}

// Guards against a delayed grow that still runs after its icon has left the front. Three frames
// are 0.05 s, inside the 0.1 s delay; twelve are 0.2 s, after the grow has begun but before the
// turn of 0.8 s is over.
TEST_F(DiscSelectionTest, QuickTurnsLeaveOnlyTheFrontPlateLarge) {
    struct Case {
        engine::Key first, second;
        int gapFrames; // between the two presses, at 60 frames a second
        const char* why;
    };
    const Case cases[] = {
        {Key::Left, Key::Right, 3, "there and back within the grow's 0.1 s delay"},
        {Key::Right, Key::Left, 3, "the other way round"},
        {Key::Left, Key::Right, 12, "back after the grow has begun"},
        {Key::Left, Key::Left, 3, "two stops the same way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open("selection");
        key(c.first);
        frames(c.gapFrames);
        key(c.second);
        seconds(1.5f); // both turns and every plate's resize are over
        int large = 0;
        for (auto& icon : platform().icons) {
            float size = icon->transform().localScale().x;
            bool front = icon->index == 0;
            EXPECT_NEAR(size, front ? 1.4f : 1.0f, 1e-3f)
                << icon->gameObject().name() << " at index " << icon->index;
            // Anything clearly above the normal scale of 1.0 counts, so a plate stuck part of the
            // way also shows up.
            large += size > 1.01f;
        }
        EXPECT_EQ(large, 1);
    }
}

TEST_F(DiscSelectionTest, StartOnAnUnlockedLevelGoesThroughTheLoadingScreenToTheFight) {
    open("selection");
    click(centreOf("Canvas/start"));
    EXPECT_EQ(sceneName(), "loading");
    EXPECT_EQ(GameSetting::currentLevelId, 0);
    // The loading screen comes first, and this setting holds where it leads.
    EXPECT_EQ(GameSetting::nextLevelId, GameSetting::level_play);
    EXPECT_EQ(sent("levelStart"), 1);
}

TEST_F(DiscSelectionTest, StartOnALockedLevelShowsTheHintForASecondAndNeverExtendsIt) {
    open("selection");
    turnDown(); // level 1, locked in a fresh table
    settle();
    ASSERT_TRUE(platform().currentLevelLock);
    EXPECT_TRUE(visible("Canvas/Preview/mask1")) << "a locked level shows its silhouette";
    EXPECT_FALSE(component<engine::Image>("Canvas/score").enabled()) << "no grade for a locked level";
    Vec2 start = centreOf("Canvas/start");
    click(start);
    EXPECT_TRUE(visible("Canvas/tips"));
    // The hint has been up for about 0.5 s at the second press. It must still show at about 0.9 s
    // and be gone at about 1.05 s; if the second press restarted the second, it would last until
    // about 1.5 s.
    seconds(0.5f);
    click(start); // again while it shows
    seconds(0.4f);
    EXPECT_TRUE(visible("Canvas/tips"));
    seconds(0.15f);
    EXPECT_FALSE(visible("Canvas/tips")) << "hidden a second after the first press, not extended";
    EXPECT_EQ(sceneName(), "selection");
    EXPECT_EQ(sent("levelStart"), 2) << "every press tells the host";
    // The level in front of the disc is 1, so this shows that a refused start does not store it in
    // the settings.
    EXPECT_EQ(GameSetting::currentLevelId, 4) << "the chosen level is untouched";
}

TEST_F(DiscSelectionTest, TheFrontLevelShowsItsAnimatedBossAndStoredGrade) {
    // Must be written before the scene opens. Score 2 is shown as grade B and score 0 as grade S.
    writeLevelTable("<Info id=\"0\" unLock=\"1\" tween=\"1\" score=\"2\"/>\n"
                    "<Info id=\"1\" unLock=\"1\" tween=\"1\" score=\"0\"/>\n"
                    "<Info id=\"2\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"3\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"4\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"5\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n");
    open("selection");
    auto& score = component<engine::Image>("Canvas/score");
    ASSERT_TRUE(score.sprite);
    EXPECT_NE(score.sprite->resourcePath().find("grade_B"), std::string::npos)
        << score.sprite->resourcePath();
    EXPECT_TRUE(visible("Canvas/Preview/boss0"));
    auto& boss = component<engine::Image>("Canvas/Preview/boss0");
    // Kept to compare with the sprite shown 0.3 s later, which is longer than a single frame
    // stays.
    auto first = boss.sprite;
    seconds(0.3f);
    EXPECT_NE(boss.sprite, first) << "the preview plays its frames";
    turnDown();
    settle();
    EXPECT_NE(score.sprite->resourcePath().find("grade_S"), std::string::npos);
    EXPECT_TRUE(visible("Canvas/Preview/boss1"));
    EXPECT_EQ(activePreviews(), 1);
}

TEST_F(DiscSelectionTest, TheBackKeyAndTheBackButtonReturnToTheMenuDirectly) {
    open("selection");
    key(Key::Escape);
    EXPECT_EQ(sceneName(), "menu");
    open("selection");
    click(centreOf("Canvas/back"));
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(DiscSelectionTest, TheHostHearsStartbuttonOnceAMomentAfterEntry) {
    open("selection");
    // Nothing is sent on entry itself; the message follows within a quarter of a second.
    EXPECT_EQ(sent("startbutton"), 0);
    seconds(0.25f);
    EXPECT_EQ(sent("startbutton"), 1);
}

TEST_F(DiscSelectionTest, AShortLevelTableShowsLockedLevelsWithOneWarning) {
    // Four rows for six icons: levels 4 and 5 have none. They are shown as locked, and the gap is
    // a single warning and no error.
    writeLevelTable("<Info id=\"0\" unLock=\"1\" tween=\"1\" score=\"4\"/>\n"
                    "<Info id=\"1\" unLock=\"1\" tween=\"1\" score=\"1\"/>\n"
                    "<Info id=\"2\" unLock=\"1\" tween=\"1\" score=\"4\"/>\n"
                    "<Info id=\"3\" unLock=\"1\" tween=\"1\" score=\"4\"/>\n");
    open("selection");
    EXPECT_EQ(warningsAbout("rows for 6 icons"), 1);
    turnUp(); // icon 5 comes to the front: no row for it
    settle();
    EXPECT_EQ(platform().currentLevelId, 5);
    EXPECT_TRUE(platform().currentLevelLock);
    EXPECT_TRUE(visible("Canvas/Preview/mask5"));
    click(centreOf("Canvas/start"));
    EXPECT_EQ(sceneName(), "selection") << "a level without a row cannot start";
    EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
}

// The grade beside the front plate, "BEST" and its picture, is for levels that were won: the table
// starts every level at D, so a level is won when it holds a better grade or the next level is open.
TEST_F(DiscSelectionTest, ALevelNeverWonShowsNoGrade) {
    struct Case {
        const char* label;
        int turnsDown; // to bring the level to the front
        bool shown;
        const char* grade;
    };
    writeLevelTable("<Info id=\"0\" unLock=\"1\" tween=\"1\" score=\"4\"/>\n" // won with a D: 1 is open
                    "<Info id=\"1\" unLock=\"1\" tween=\"1\" score=\"3\"/>\n" // won with a C
                    "<Info id=\"2\" unLock=\"1\" tween=\"1\" score=\"4\"/>\n" // open, never won
                    "<Info id=\"3\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"4\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"5\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n");
    open("selection");
    int turned = 0;
    // The cases share one visit, so turned carries on and each case turns only the stops still
    // needed. Levels 0 and 2 both hold score 4: level 0 counts as won because level 1 is open,
    // level 2 does not because level 3 is locked.
    for (Case c : {Case{"won with a D", 0, true, "grade_D"}, Case{"won with a C", 1, true, "grade_C"},
                   Case{"open but never won", 2, false, ""}, Case{"locked", 3, false, ""}}) {
        SCOPED_TRACE(c.label);
        for (; turned < c.turnsDown; ++turned) {
            turnDown();
            settle();
        }
        auto& score = component<engine::Image>("Canvas/score");
        EXPECT_EQ(score.enabled(), c.shown);
        EXPECT_EQ(visible("Canvas/best"), c.shown) << "\"BEST\" goes with its grade";
        if (c.shown) {
            EXPECT_NE(score.sprite->resourcePath().find(c.grade), std::string::npos)
                << score.sprite->resourcePath();
        }
    }
}

// START on a locked plate shakes its padlock, as a locked card of the card row shakes.
TEST_F(DiscSelectionTest, StartOnALockedPlateShakesItsPadlock) {
    open("selection");
    turnDown(); // level 1, locked in a fresh table
    settle();
    engine::GameObject& lock = object("Canvas/Platform/Disc/icon1/lock");
    key(Key::Return);
    frames(5);
    // Maps the angle to -180 up to 180, so a small tilt either way is a small number: 355 + 540 is
    // 895, which leaves 175, and less 180 that is -5. The shake is caught after five frames, in
    // mid-swing.
    float tilt = std::fmod(lock.transform().localEulerAngles().z + 540.0f, 360.0f) - 180.0f;
    EXPECT_GT(std::fabs(tilt), 3.0f);
    seconds(0.4f);
    tilt = std::fmod(lock.transform().localEulerAngles().z + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(tilt, 0.0f, 1e-3f) << "and stands upright again";
}

// Back from a win through "Continue", the disc opens with the level the win unlocked in front, once.
TEST_F(DiscSelectionTest, TheLevelAWinUnlockedIsInFrontOnTheWayBack) {
    writeLevelTable("<Info id=\"0\" unLock=\"1\" tween=\"1\" score=\"2\"/>\n"
                    "<Info id=\"1\" unLock=\"1\" tween=\"1\" score=\"1\"/>\n"
                    "<Info id=\"2\" unLock=\"1\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"3\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"4\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n"
                    "<Info id=\"5\" unLock=\"0\" tween=\"0\" score=\"4\"/>\n");
    // Set before the scene opens, since the disc reads it on entry.
    GameSetting::frontLevelId = 2;
    open("selection");
    EXPECT_EQ(platform().currentLevelId, 2);
    EXPECT_FALSE(platform().currentLevelLock);
    EXPECT_TRUE(visible("Canvas/Preview/boss2"));
    EXPECT_EQ(indexOf(2), 0);
    // Level 2 in front means stop 4, so icon 0 has index (0 + 4) % 6 = 4 and the disc stands at 4
    // times 60 degrees.
    EXPECT_EQ(indexOf(0), 4) << "the other plates keep their order round the disc";
    EXPECT_NEAR(discAngle(), 240.0f, 1e-2f) << "the disc stands where two turns down would leave it";
    key(Key::Right);
    settle();
    // One more positive turn makes stop 5, so (6 - 5) % 6 = 1. The opening position is thus a true
    // stop of the disc, not only a picture of one.
    EXPECT_EQ(platform().currentLevelId, 1) << "and turns on from there";
    key(Key::Return);
    EXPECT_EQ(GameSetting::currentLevelId, 1);
    // Back at -1, so the request is used up and the second visit below opens with level 0.
    EXPECT_EQ(GameSetting::frontLevelId, -1);

    open("selection");
    EXPECT_EQ(platform().currentLevelId, 0) << "a later visit opens as ever";
}

} // namespace

namespace {

// A finger works as the mouse does: a swipe turns the disc, a tap on START starts.
TEST_F(DiscSelectionTest, AFingerSwipesAndTaps) {
    using engine::InputEvent;
    open("selection");
    // Sends one pointer event in a frame of its own, so a gesture is spread over frames as a real
    // one is.
    auto touch = [&](InputEvent::Type type, engine::Vec2 at) { frame({{type, Key::Unknown, 1, at}}); };
    touch(InputEvent::Type::PointerDown, {960, 600});
    touch(InputEvent::Type::PointerMove, {900, 600});
    touch(InputEvent::Type::PointerUp, {840, 600});
    EXPECT_EQ(platform().currentListIndex, 1) << "a finger dragged left in the upper half";
    seconds(1);
    // This swipe has no move event between press and release: the two end points are enough. It
    // goes 120 pixels right in the upper half, a negative turn that undoes the first.
    touch(InputEvent::Type::PointerDown, {840, 600});
    touch(InputEvent::Type::PointerUp, {960, 600});
    seconds(1);
    EXPECT_EQ(platform().currentLevelId, 0);
    engine::Vec2 start = centreOf("Canvas/start");
    // Press and release at the same point are a tap, which the start button takes as a click.
    touch(InputEvent::Type::PointerDown, start);
    touch(InputEvent::Type::PointerUp, start);
    EXPECT_EQ(sceneName(), "loading");
}

} // namespace
