// A whole bout on a small scene: the opening, the countdown, supplies and their arrows, the pause
// menu and the result screen, around the fight core's registry, arena, manager and camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"
#include "game/fighters/Actor.h"
#include "game/match/GameManager.h"
#include "game/match/GameResultHelper.h"
#include "game/match/PauseHelper.h"
#include "game/match/ReadyGo.h"
#include "game/match/Supplies.h"
#include "game/match/SupplyHelper.h"
#include "game/match/TimeHelper.h"
#include "game/opponents/SupplySource.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"
#include "tests/engine/audio/RecordingOutput.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// Loads the small bout scene before each test. The helpers look their objects up by path or
// through the share handles on each call and keep nothing, because several tests load the scene
// again halfway and old pointers would then belong to a scene that is gone.
class BoutTest : public GameFixture {
protected:
    void SetUp() override {
        // Index 2 stands for the loading screen and 3 for the fight, as in the game's build list.
        tw->scenes().setBuildList("bout", {"fight_core", "fight_core", "fight_core", "bout"});
        // Comes after the build list, which the buttons that leave the bout depend on. Leaving for
        // the menu or the level selection ends in "fight_core" and a restart in "bout", so the
        // scene's name tells the two apart.
        loadScene("bout");
    }
    // The opening over at once, for tests of the running bout.
    void startBout() {
        // One frame first, so that the scene has started before StartGame is called on it.
        tw.step();
        findReadyGo()->StartGame();
    }
    ReadyGo* findReadyGo() { return tw->find("Canvas/ReadyGo")->getComponent<ReadyGo>(); }
    // Each event is handed over between beginFrame() and frame(), so it belongs to that frame. The
    // release gets a frame of its own, which lets a second press of the same key count as a new
    // one. A press therefore moves the world on by two frames of 1/60 s.
    void press(engine::Key key) {
        tw->beginFrame();
        tw->input().handle({engine::InputEvent::Type::KeyDown, key});
        tw->frame(1.0f / 60);
        tw->beginFrame();
        tw->input().handle({engine::InputEvent::Type::KeyUp, key});
        tw->frame(1.0f / 60);
    }
    std::string shownTime() {
        return tw->find("Canvas/Time/bg/time")->getComponent<engine::Text>()->getText();
    }
    // Counts the list's entries, including handles whose supply has been destroyed but not
    // removed; lying() counts only those still there.
    size_t supplies() { return SupplyHelper::share->GetSuppliesList().size(); }
    int lying() {
        int n = 0;
        for (auto& s : SupplyHelper::share->GetSuppliesList())
            n += s && !s->isDestroyed() ? 1 : 0;
        return n;
    }
    // False for an object that is switched off, for one under a switched-off parent and for a path
    // that finds nothing.
    bool active(const char* path) {
        engine::GameObject* o = tw->find(path);
        return o && o->activeInHierarchy();
    }
    // Reads the table through XmlManager on each call, so it sees what the game has stored by
    // then. "?" stands for a missing row and equals no value the tests expect.
    std::string levelAttribute(int level, const char* name) {
        for (auto& row : XmlManager::GetXml(tw.world(), "LevelLock", "/Infos/Info"))
            if (row.attribute("id").as_int() == level)
                return row.attribute(name).value();
        return "?";
    }
    // Six rows with only level 0 unlocked and grade 4 everywhere but on level 2. The text given
    // for level 2 is written as it is, so a test can store an empty or unreadable grade.
    void writeLevelTable(const std::string& scoreOfLevel2) {
        std::ofstream out(dataDir() / "LevelLock.xml");
        out << "<Infos>\n";
        for (int i = 0; i < 6; ++i)
            out << "  <Info id=\"" << i << "\" unLock=\"" << (i == 0 ? 1 : 0) << "\" tween=\"0\" score=\""
                << (i == 2 ? scoreOfLevel2 : "4") << "\"/>\n";
        out << "</Infos>\n";
    }
    // A supply placed by hand (the drops are random), at a point of the arena.
    engine::GameObject* dropAt(engine::Vec2 at) {
        // Needs room for one more, as no more than two supplies lie at once; the check on the
        // count catches a full arena. A new supply is the last in the list, so back() is the one
        // just dropped.
        size_t before = supplies();
        SupplyHelper::share->Spawn(1);
        EXPECT_EQ(supplies(), before + 1);
        engine::GameObject* s = SupplyHelper::share->GetSuppliesList().back().get();
        s->transform().setPosition({at.x, at.y, 0});
        return s;
    }
};

// --- the opening --------------------------------------------------------------------------------

// The boss of the small scene starts at x 2, the hero at -2: on a wide screen the pad leaves room
// and the boss stands where it is; on narrower ones it comes out from behind the pad, but never
// nearer the hero than the least gap.
struct ShapeCase {
    engine::Vec2 screen;
    const char* why;
};

// GoogleTest finds this by argument lookup, so it has to stay in ShapeCase's namespace. Without it
// a failing case would be named by its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.why;
}

class BossStartTest : public BoutTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        // Before the scene loads, because the boss's starting place depends on the shape of the
        // screen.
        tw->setScreenSize(GetParam().screen);
        BoutTest::SetUp();
    }
};

TEST_P(BossStartTest, TheBossStartsWhereThePadDoesNotHideIt) {
    tw.step();
    auto* camera = engine::Camera::main(tw.world());
    ASSERT_TRUE(camera);
    // Starts beyond any real edge and ends as the smallest left edge among the buttons, which is
    // the pad's left edge in screen pixels.
    float padLeft = 1e9f;
    for (auto& button : tw->find("Canvas/UI/ActionButtons")->children())
        padLeft = std::min(padLeft, button->getComponent<engine::RectTransform>()->screenRect().xMin());
    float bossX = position("Boss").x;
    float heroX = position("Hero").x;
    // The point kClearOfPad to the right of the boss, turned into screen pixels so that it can be
    // compared with the pad's edge.
    float reach = camera->worldToScreenPoint({bossX + GameManager::kClearOfPad, 0, 0}).x;
    EXPECT_LE(bossX, 2.0f) << "never moved further off";
    // Either the boss stands further off than the least gap, and then it must show in full, or it
    // has come as near as it may, and then the pad may still cover part of it. The tolerances are
    // half a pixel on screen and 1e-4 in the world.
    if (bossX > heroX + GameManager::kLeastGap + 1e-4f)
        EXPECT_LE(reach, padLeft + 0.5f) << "all of the boss shows left of the pad";
    else
        EXPECT_NEAR(bossX, heroX + GameManager::kLeastGap, 1e-4f) << "held at the least gap";
    EXPECT_GE(bossX, heroX + GameManager::kLeastGap - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BossStartTest,
                         ::testing::Values(ShapeCase{{1280, 720}, "16:9"}, ShapeCase{{2520, 1080}, "21:9"},
                                           ShapeCase{{960, 720}, "4:3"}, ShapeCase{{3840, 720}, "48:9"}));

TEST_F(BoutTest, TheOpeningHoldsTheBoutUntilGo) {
    EXPECT_EQ(GameSetting::gameState, GameState::Pause) << "held from the scene's creation";
    tw.step();
    EXPECT_TRUE(findReadyGo()->img_go);
    // The opening ends between one and two seconds in: the first check falls inside it, the second
    // after it. 04:00 is the scene's full time.
    tw.run(1.0f);
    EXPECT_EQ(GameSetting::gameState, GameState::Pause);
    EXPECT_EQ(shownTime(), "04:00") << "the countdown waits for the opening";
    tw.run(1.0f);
    EXPECT_EQ(GameSetting::gameState, GameState::Game) << "Go has called StartGame";
    tw.run(1.0f);
    EXPECT_FALSE(active("Canvas/ReadyGo/Go")) << "the opening leaves nothing on screen";
    EXPECT_FALSE(active("Canvas/ReadyGo/Ready"));
}

TEST_F(BoutTest, PauseDuringTheOpeningIsAcceptedAndHoldsIt) {
    tw.step();
    PauseHelper::share->OnClick_Pause();
    EXPECT_EQ(tw->time().timeScale(), 0);
    // Far longer than the opening. Had it run on real time, Go would have started the bout behind
    // the open menu.
    tw.run(10.0f);
    EXPECT_EQ(GameSetting::gameState, GameState::Pause) << "the opening runs on game time";
    PauseHelper::share->OnClick_Resume();
    tw.run(2.0f);
    EXPECT_EQ(GameSetting::gameState, GameState::Game);
}

// --- the countdown ------------------------------------------------------------------------------

TEST_F(BoutTest, TheCountdownDropsASupplyAtEveryMultipleOfThirtyAndEndsAfterZero) {
    // Set before the first frame, so the countdown starts from it: 61 is shown as 01:01.
    TimeHelper::share->time = 61;
    std::vector<GameResult> results;
    GameManager::share->EventGameResult.add([&](GameResult r) { results.push_back(r); });
    startBout();
    EXPECT_EQ(shownTime(), "01:01");
    struct Beat {
        float after; // seconds of the bout run since the last beat
        const char* shown;
        size_t supplies;
    };
    // Two lie at 00:01: the player picks one up, so the drop at 00:00 has room.
    const Beat beats[] = {
        {1.0f, "01:00", 1}, {29.0f, "00:31", 1}, {1.0f, "00:30", 2}, {29.0f, "00:01", 2}, {1.0f, "00:00", 2},
    };
    // From 61 the beats lead to 60, 31, 30, 1 and 0. Drops fall at 60, 30 and 0; with one of the
    // two picked up at 00:01, the last drop makes it 2 - 1 + 1 = 2 again.
    for (const Beat& b : beats) {
        tw.run(b.after);
        EXPECT_EQ(shownTime(), b.shown);
        EXPECT_EQ(supplies(), b.supplies) << b.shown;
        EXPECT_TRUE(results.empty()) << b.shown;
        if (std::string(b.shown) == "00:01") {
            engine::GameObject* picked = SupplyHelper::share->GetFirstSupplies();
            // A pickup by hand takes both steps: destroy() ends the object and RemoveSupplies()
            // takes its entry off the list, which is what supplies() counts.
            tw->destroy(picked);
            SupplyHelper::share->RemoveSupplies(picked);
        }
    }
    // 00:00 is still part of the bout; the result comes with the second after it.
    tw.run(1.0f);
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose}) << "one second after 00:00";
    // Five more seconds would show a clock that ran on below zero, another drop or a second
    // result.
    tw.run(5.0f);
    EXPECT_EQ(shownTime(), "00:00");
    EXPECT_EQ(supplies(), 2u) << "nothing after the result";
    EXPECT_EQ(results.size(), 1u);
}

// Records what the world's sounds ask of the output while in scope; the silent output is back after.
struct RecordedAudio {
    // Keeps references to both the world and the list of calls, so the list must outlive this
    // object. The tests declare the list first, which destroys it last.
    RecordedAudio(engine::World& world, std::vector<audio_test::OutputCall>& calls) : world(world) {
        engine::AudioSystem::of(world).setOutput(std::make_unique<audio_test::RecordingOutput>(calls));
    }
    ~RecordedAudio() { engine::AudioSystem::of(world).setOutput(nullptr); }
    engine::World& world;
};

// The countdown's last ten seconds: red, a pulse and a tick each second, from 00:10 to 00:00.
TEST_F(BoutTest, TheLastTenSecondsAreMarkedRedWithAPulseAndATick) {
    std::vector<audio_test::OutputCall> calls;
    RecordedAudio recorded(tw.world(), calls);
    // Counts over the whole record on each call, so the figures in the table below are totals
    // since the start and not ticks since the last beat.
    auto ticks = [&] {
        return std::count_if(calls.begin(), calls.end(), [](const audio_test::OutputCall& c) {
            return c.what == "start" && c.clip == "tick";
        });
    };
    auto* text = tw->find("Canvas/Time/bg/time")->getComponent<engine::Text>();
    engine::Transform& bg = tw->find("Canvas/Time/bg")->transform();
    engine::Color plain = text->color;
    // Two seconds above the marked range, so 00:11 can be seen plain before the warning begins.
    TimeHelper::share->time = 12;
    startBout();
    struct Beat {
        const char* shown;
        bool marked;
        long ticks;
    };
    // A tick for each second shown from 10 down: one at 00:10, six by 00:05 (10, 9, 8, 7, 6, 5)
    // and eleven by 00:00, zero included.
    const Beat beats[] = {{"00:11", false, 0}, {"00:10", true, 1}, {"00:05", true, 6}, {"00:00", true, 11}};
    for (const Beat& b : beats) {
        // Goes frame by frame to stop on the very frame the text changes. The pulse is largest
        // near that moment, and a longer run would find it already settling.
        while (shownTime() != b.shown)
            tw.step();
        EXPECT_EQ(TimeHelper::share->warning(), b.marked) << b.shown;
        EXPECT_EQ(text->color == TimeHelper::share->warnColor, b.marked) << b.shown;
        EXPECT_EQ(text->color == plain, !b.marked) << b.shown;
        EXPECT_EQ(ticks(), b.ticks) << b.shown;
        if (b.marked) {
            EXPECT_GT(bg.localScale().x, 1.1f) << b.shown << ": the pulse starts with the second";
        }
        // Half a second stays inside the same second, so the loop above does not miss the next
        // text it waits for.
        tw.run(0.5f);
        EXPECT_FLOAT_EQ(bg.localScale().x, 1.0f) << b.shown << ": and settles inside it";
    }
}

TEST_F(BoutTest, WithSoundOffTheLastSecondsTickSilently) {
    std::vector<audio_test::OutputCall> calls;
    RecordedAudio recorded(tw.world(), calls);
    // Switched off before the bout starts, so no tick of the three seconds can slip through.
    GameSetting::isSound = false;
    TimeHelper::share->time = 3;
    startBout();
    // Passes 00:02, 00:01 and 00:00 but stops short of the fourth second, which would end the
    // bout.
    tw.run(3.5f);
    GameSetting::isSound = true;
    // The warning itself must be on; otherwise the silence below would only mean that the last
    // seconds were never reached.
    EXPECT_TRUE(TimeHelper::share->warning());
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const audio_test::OutputCall& c) { return c.clip == "tick"; }));
}

TEST_F(BoutTest, ATimeOverShowsTimesUpBeforeTheDefeatPanel) {
    TimeHelper::share->time = 1;
    startBout();
    EXPECT_FALSE(active("Canvas/Time/timesUp")) << "hidden through the bout";
    // Stops on the frame of the result, so the times below count from there: 1.9 s is just before
    // the panel's two-second delay ends and 1.9 + 0.2 = 2.1 s just after.
    while (!GameManager::share->resultDecidedYet())
        tw.step();
    ASSERT_TRUE(active("Canvas/Time/timesUp")) << "with the result";
    EXPECT_EQ(tw->find("Canvas/Time/timesUp")->getComponent<engine::Text>()->getText(), "Time's up");
    tw.run(1.9f);
    EXPECT_FALSE(active("Canvas/Result/Lose")) << "the words stand alone first";
    tw.run(0.2f);
    EXPECT_TRUE(active("Canvas/Result/Lose"));
    EXPECT_FALSE(active("Canvas/Time/timesUp")) << "faded as the panel came in";
}

TEST_F(BoutTest, ADeathShowsNoTimesUp) {
    // One second on the clock would run out well within the four seconds run below, so the words
    // stay away only because the death has stopped it.
    TimeHelper::share->time = 1;
    startBout();
    GameManager::share->ResultOnActorDead(&actor("Hero"));
    tw.run(4.0f);
    EXPECT_FALSE(active("Canvas/Time/timesUp"));
    EXPECT_TRUE(active("Canvas/Result/Lose"));
}

TEST_F(BoutTest, ABoutOfNoTimeIsLostOnTheFirstSecondAfterGo) {
    TimeHelper::share->time = 0;
    std::vector<GameResult> results;
    GameManager::share->EventGameResult.add([&](GameResult r) { results.push_back(r); });
    // startBout() is left out on purpose: Go itself has to start this bout. The opening takes
    // under two seconds, so the losing second falls inside the four.
    tw.run(4.0f); // the opening, then the first second of the bout
    EXPECT_EQ(shownTime(), "00:00");
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
}

TEST_F(BoutTest, APauseStopsTheClockAndTheDrops) {
    // One second above a drop: the first second that counts shows 00:30 and brings a supply, so a
    // single tick during the pause would show in both checks.
    TimeHelper::share->time = 31;
    startBout();
    tw.run(0.5f);
    PauseHelper::share->OnClick_Pause();
    // Nearly four times the time left; a clock on real time would have ended the bout.
    tw.run(120.0f);
    EXPECT_EQ(shownTime(), "00:31");
    EXPECT_EQ(supplies(), 0u);
    PauseHelper::share->OnClick_Resume();
    // The half second played before the pause and this one make 1.5 s, enough for one step of the
    // clock and not for two.
    tw.run(1.0f);
    EXPECT_EQ(shownTime(), "00:30");
    EXPECT_EQ(supplies(), 1u);
}

TEST_F(BoutTest, ADeathFreezesTheClock) {
    TimeHelper::share->time = 100;
    startBout();
    tw.run(5.0f);
    GameManager::share->ResultOnActorDead(&actor("Boss"));
    tw.run(10.0f);
    // 100 - 5 = 95 seconds, shown as 01:35. The ten seconds after the death take nothing off.
    EXPECT_EQ(shownTime(), "01:35");
    EXPECT_EQ(TimeHelper::share->timer, 95);
}

// --- supplies -----------------------------------------------------------------------------------

// Where the pad leaves the view open: from the view's left edge to the pad's first button (the
// dodge button's left edge, 414 canvas units from the right), world units at 150 a unit.
float openLeftX(float camX) {
    // 640 canvas units are half the view's width: 640 / 150 is about 4.27 world units to the left
    // of the camera, drawn in by the drop margin.
    return camX - 640.0f / 150 + SupplyHelper::kDropMargin;
}
float openRightX(float camX) {
    return camX + (640.0f - 414) / 150 - SupplyHelper::kDropMargin;
}

TEST_F(BoutTest, DropsLandOnTheFarEdgeInViewAndLeftOfThePad) {
    startBout();
    // A count of zero or less drops nothing.
    SupplyHelper::share->Spawn(0);
    SupplyHelper::share->Spawn(-1);
    EXPECT_EQ(supplies(), 0u);
    float minX = 1e9f, maxX = -1e9f;
    // Two camera places show that the drops follow the view and are not tied to one part of the
    // arena. No frame runs inside the loop, so the camera stays where it is put for all hundred
    // drops.
    for (float camX : {0.0f, 6.0f}) {
        MainCamera::share->canBack = false;
        MainCamera::share->transform().setPosition({camX, 0, -10});
        for (int i = 0; i < 100; ++i) {
            SupplyHelper::share->Spawn(1);
            ASSERT_EQ(supplies(), 1u);
            engine::GameObject* s = SupplyHelper::share->GetFirstSupplies();
            engine::Vec3 p = s->transform().position();
            EXPECT_EQ(p.y, GameSetting::UpPosY) << "the far edge, away from the thumbs";
            EXPECT_GE(p.x, openLeftX(camX) - 1e-3f) << "in view";
            EXPECT_LE(p.x, openRightX(camX) + 1e-3f) << "left of the pad";
            // Measured from the camera, so the drops of both camera places can be judged together
            // against the open room around 0.
            minX = std::min(minX, p.x - camX);
            maxX = std::max(maxX, p.x - camX);
            // Cleared away each time; otherwise the limit of two would stop the drops from the
            // third round on.
            tw->destroy(s);
            SupplyHelper::share->RemoveSupplies(s);
        }
    }
    // The bounds alone would also hold if every drop fell on one spot; these two ask for drops
    // near both ends.
    EXPECT_LT(minX, openLeftX(0) + 0.3f) << "spread over the open part of the view";
    EXPECT_GT(maxX, openRightX(0) - 0.3f);
}

TEST_F(BoutTest, AtMostTwoSuppliesLieAtOnceAndAPickupMakesRoom) {
    startBout();
    // Five are asked for and two are dropped: the limit holds within one call as well as between
    // calls.
    SupplyHelper::share->Spawn(5);
    EXPECT_EQ(supplies(), 2u);
    press(engine::Key::Num2);
    EXPECT_EQ(supplies(), 2u) << "a third waits";
    engine::GameObject* picked = SupplyHelper::share->GetFirstSupplies();
    tw->destroy(picked);
    tw.step(); // gone at the frame's end: the handle reads null, as after a pickup
    // The picked supply's entry was not removed by hand this time, so room must come from its
    // handle reading null. lying() does the counting because it passes over such an entry.
    SupplyHelper::share->Spawn(1);
    EXPECT_EQ(lying(), 2) << "one left lying, one new";
}

TEST_F(BoutTest, AViewWithNoOpenRoomDropsAnywhereInTheArena) {
    startBout();
    // A pad laid out over the whole left of the screen leaves no open room in view.
    auto* dodge = tw->find("Canvas/UI/ActionButtons/btn_dodge")->getComponent<engine::RectTransform>();
    // Anchored to the lower left corner, the dodge button pulls the pad's left edge across the
    // screen.
    dodge->anchorMin = dodge->anchorMax = {0, 0};
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 100; ++i) {
        SupplyHelper::share->Spawn(1);
        ASSERT_EQ(lying(), 1);
        engine::GameObject* s = SupplyHelper::share->GetFirstSupplies();
        minX = std::min(minX, s->transform().position().x);
        maxX = std::max(maxX, s->transform().position().x);
        tw->destroy(s);
        SupplyHelper::share->RemoveSupplies(s);
    }
    // The drops must stay between the arena's ends and also come within a tenth of its length of
    // each, which a drop range tied to the view would not show.
    float start = Map::share->mapStartPos.x, end = Map::share->mapEndPos.x;
    EXPECT_GE(minX, start);
    EXPECT_LE(maxX, end);
    EXPECT_LT(minX, start + (end - start) * 0.1f);
    EXPECT_GT(maxX, end - (end - start) * 0.1f);
}

TEST_F(BoutTest, TheTestKeyTwoDropsASupply) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    startBout();
    press(engine::Key::Num2);
    EXPECT_EQ(supplies(), 1u);
}

TEST_F(BoutTest, EdgeArrowsPointAtASupplyOutOfView) {
    startBout();
    // The pair is (left arrow, right arrow). Each check follows a frame, as the arrows are brought
    // up to date while the world runs.
    auto shown = [&] {
        return std::pair{active("Canvas/SupplyTips/left"), active("Canvas/SupplyTips/right")};
    };
    float camX = MainCamera::share->currentPos().x;
    tw.step();
    EXPECT_EQ(shown(), std::pair(false, false)) << "no supply";
    // Thirty world units from the camera is far outside the view, which reaches little more than
    // four to each side on this screen.
    engine::GameObject* right = dropAt({camX + 30, -0.5f});
    tw.step();
    EXPECT_EQ(shown(), std::pair(false, true)) << "off to the right";
    engine::GameObject* left = dropAt({camX - 30, -2.1f});
    tw.step();
    EXPECT_EQ(shown(), std::pair(true, false)) << "the later one decides";
    // Makes room: dropAt() could not place a third supply while both still lie there.
    tw->destroy(right); // picked up: two may lie at once
    SupplyHelper::share->RemoveSupplies(right);
    engine::GameObject* inView = dropAt({camX, -2.1f});
    tw.step();
    EXPECT_EQ(shown(), std::pair(false, false)) << "one in view hides both, whatever the order";
    tw->destroy(inView);
    SupplyHelper::share->RemoveSupplies(inView);
    tw.step();
    EXPECT_EQ(shown(), std::pair(true, false));
    // The same supply changes sides of the view's edge without a drop or a pickup, so the arrows
    // must follow positions and not only changes of the list.
    left->transform().setPosition({camX + 0.5f, -2.1f, 0});
    tw.step();
    EXPECT_EQ(shown(), std::pair(false, false)) << "walked into view";
}

// --- the pause menu -----------------------------------------------------------------------------

TEST_F(BoutTest, PauseFreezesGameTimeWhileThePanelComesInOnRealTime) {
    startBout();
    auto* panel = tw->find("Canvas/Pause")->getComponent<engine::RectTransform>();
    // Where the panel waits off screen, read before the pause so that the resume can be checked
    // against it.
    float hidden = panel->anchoredPosition.y;
    PauseHelper::share->OnClick_Pause();
    EXPECT_TRUE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 0);
    // One second of real time with game time at 0: enough for the panel to arrive, while the clock
    // must not lose its first second.
    tw.run(1.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0) << "the panel is in although game time stands";
    EXPECT_EQ(shownTime(), "04:00");
    PauseHelper::share->OnClick_Resume();
    EXPECT_EQ(tw->time().timeScale(), 1);
    tw.run(1.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, hidden);
    // Only the second after the resume counts: 240 - 1 = 239 seconds.
    EXPECT_EQ(shownTime(), "03:59");
}

TEST_F(BoutTest, NothingPausesAfterTheResult) {
    startBout();
    GameManager::share->ResultWithTimeOver();
    // All three ways into the pause are tried: the button, the back key and the loss of focus. A
    // pause here would also stop the result panel, whose delay runs on game time.
    PauseHelper::share->OnClick_Pause();
    press(engine::Key::Escape);
    tw->platform().focusLost.raise();
    EXPECT_FALSE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 1);
}

TEST_F(BoutTest, TheBackKeyTogglesThePanelAndLosingFocusPauses) {
    startBout();
    press(engine::Key::Escape);
    EXPECT_TRUE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 0);
    press(engine::Key::Escape);
    EXPECT_FALSE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 1);
    // Unlike the key, the loss of focus only opens the panel. If it toggled, the second signal
    // below would close it and let the bout run unseen.
    tw->platform().focusLost.raise();
    EXPECT_TRUE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 0);
    tw->platform().focusLost.raise(); // minimised after losing focus: still one open panel
    EXPECT_TRUE(PauseHelper::share->paused());
}

TEST_F(BoutTest, LeavingThePauseMenuRestoresTheTimeScale) {
    struct Case {
        const char* name;
        // A pointer to the button's method, so the same steps run for both ways out of the menu.
        void (PauseHelper::*button)();
        int nextLevelId; // -1: left alone
    };
    const Case cases[] = {
        {"restart", &PauseHelper::OnClick_Restart, -1},
        {"menu", &PauseHelper::OoClick_Menu, GameSetting::level_menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, because the button of the case before has left the bout.
        loadScene("bout");
        startBout();
        // 7 is a mark that neither button sets: a restart must leave it alone and the menu must
        // replace it.
        GameSetting::nextLevelId = 7;
        PauseHelper::share->OnClick_Pause();
        (PauseHelper::share.get()->*c.button)();
        // The time scale belongs to the world and not to the scene, so a 0 left behind would
        // freeze the next scene. It is checked before the step that changes scenes.
        EXPECT_EQ(tw->time().timeScale(), 1) << "before the next scene starts";
        EXPECT_EQ(GameSetting::nextLevelId, c.nextLevelId < 0 ? 7 : c.nextLevelId);
        tw.step();
        EXPECT_EQ(tw->scene().name(), c.nextLevelId < 0 ? "bout" : "fight_core");
    }
}

TEST_F(BoutTest, TheSwitchesShowTheirStateAndMusicOffStopsTheTrack) {
    // Off before the first frame, so the sound button must take its picture from the setting and
    // not from a default; music stays on to show the other picture.
    GameSetting::isSound = false;
    startBout();
    auto* sound = tw->find("Canvas/Pause/Sound")->getComponent<engine::Image>();
    auto* music = tw->find("Canvas/Pause/Music")->getComponent<engine::Image>();
    PauseHelper& pause = *PauseHelper::share;
    EXPECT_EQ(sound->getSprite(), pause._false);
    EXPECT_EQ(music->getSprite(), pause._true);
    pause.OnClick_Sound();
    EXPECT_TRUE(GameSetting::isSound);
    EXPECT_EQ(sound->getSprite(), pause._true);
    auto& track = *GameManager::share->audioSource;
    // The track has to be playing first, or finding it stopped after the click would prove
    // nothing.
    ASSERT_TRUE(track.isPlaying());
    pause.OnClick_Music();
    EXPECT_FALSE(GameSetting::isMusic);
    EXPECT_EQ(music->getSprite(), pause._false);
    EXPECT_FALSE(track.isPlaying()) << "the track stops at once";
    pause.OnClick_Music();
    EXPECT_TRUE(track.isPlaying());
    EXPECT_EQ(music->getSprite(), pause._true);
}

// --- the result screen --------------------------------------------------------------------------

TEST_F(BoutTest, ALossShowsTheLosePanelTwoSecondsLaterAndChangesNoTable) {
    startBout();
    GameManager::share->ResultOnActorDead(&actor("Hero"));
    // 1.9 s and 2.1 s stand just before and just after the panel's two-second delay.
    tw.run(1.9f);
    EXPECT_FALSE(active("Canvas/Result/Lose"));
    tw.run(0.2f);
    EXPECT_TRUE(active("Canvas/Result/Lose"));
    EXPECT_FALSE(active("Canvas/Result/Win"));
    // No test table was written here, so the file would exist only if the loss had stored
    // something.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "LevelLock.xml")) << "no table write";
}

TEST_F(BoutTest, ASlowMotionHoldsThePanelBack) {
    startBout();
    tw->time().setTimeScale(0.2f);
    GameManager::share->ResultOnActorDead(&actor("Hero"));
    // The delay is in game time: 5 s at 0.2 make 1 s, and 10.5 s make 2.1 s, just past the two the
    // panel needs.
    tw.run(5.0f);
    EXPECT_FALSE(active("Canvas/Result/Lose")) << "1 s of game time so far";
    tw.run(5.5f);
    EXPECT_TRUE(active("Canvas/Result/Lose"));
}

TEST_F(BoutTest, AWinShowsTheFiguresAndStoresABetterGradeOnly) {
    // The grades count downwards from 0 for S to 4 for D, so a better grade is a smaller number: a
    // stored 2 gives way to 0, a stored 1 is kept against a 4.
    struct Case {
        const char* name;
        std::string stored;
        int combo;
        std::string after;
    };
    // 200 seconds left and the hero's HP decide together with the combo: 12 reaches S, 3 only D.
    const Case cases[] = {
        {"a better grade is stored", "2", 12, "0"},
        {"a worse grade keeps the stored one", "1", 3, "1"},
        {"an equal grade changes nothing", "4", 3, "4"},
        {"an unreadable grade counts as ungraded", "x", 3, "4"},
        {"a missing grade counts as ungraded", "", 12, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene("bout");
        // Written after the load and before the bout starts, so each case begins with its own
        // table and not with what the last win stored.
        writeLevelTable(c.stored);
        GameSetting::currentLevelId = 2;
        // One second is played before the win, which leaves 200 seconds, shown as 03:20.
        TimeHelper::share->time = 201;
        startBout();
        tw.run(1.0f);
        GameManager::share->maxCombo = c.combo;
        // Cleared just before the win, so the message about the table checked below comes from
        // this case's own reading of it.
        tw.clearLog();
        GameManager::share->ResultOnActorDead(&actor("Boss"));
        // A win on level 2 opens level 3. This is read before any frame runs, so the unlocking
        // does not wait for the panel as the grade does.
        EXPECT_EQ(levelAttribute(3, "unLock"), "1") << "unlocked at the moment of the win";
        tw.run(2.1f);
        ASSERT_TRUE(active("Canvas/Result/Win"));
        EXPECT_EQ(tw->find("Canvas/Result/Win/combo/count")->getComponent<engine::Text>()->getText(),
                  std::to_string(c.combo));
        EXPECT_EQ(tw->find("Canvas/Result/Win/time/count")->getComponent<engine::Text>()->getText(), "03:20");
        EXPECT_EQ(levelAttribute(2, "score"), c.after);
        // A copy whose grade is not a number (or empty) is no level table: it is set aside and
        // rebuilt with what it still says, the level ungraded.
        bool unreadable = c.stored == "x" || c.stored.empty();
        EXPECT_EQ(tw.logged("is not a level table"), unreadable);
        tw.clearLog();
    }
}

TEST_F(BoutTest, TheGradesPictureIsShown) {
    startBout();
    auto& result = *tw->find("Canvas/Result")->getComponent<GameResultHelper>();
    auto* picture = tw->find("Canvas/Result/Win/score")->getComponent<engine::Image>();
    EXPECT_EQ(picture->getSprite(), result.scoreSprites.back()) << "D until graded";
    // The bout is running, so the remaining seconds are set in timer; time only gives the start.
    // The death below stops the clock, which keeps 120 until the grading.
    TimeHelper::share->timer = 120;
    GameManager::share->maxCombo = 8; // A needs 8 and 110 s; S asks 10 combo or 200 HP besides 110 s
    GameManager::share->ResultOnActorDead(&actor("Boss"));
    tw.run(2.1f);
    EXPECT_EQ(result.scoreResult, ScoreResult::A);
    // The pictures are in the order of the grades: S at 0, A at 1, D last.
    EXPECT_EQ(picture->getSprite(), result.scoreSprites[1]);
}

TEST_F(BoutTest, TheFirstResultIsTheOnlyOneShown) {
    startBout();
    GameSetting::currentLevelId = 1;
    GameManager::share->ResultWithTimeOver();
    tw.run(0.5f);
    GameManager::share->ResultOnActorDead(&actor("Boss")); // a blow on the boss after time over
    // Counted from the second death this is still longer than a panel's delay, so a win wrongly
    // accepted would be on screen by now.
    tw.run(3.0f);
    EXPECT_TRUE(active("Canvas/Result/Lose"));
    EXPECT_FALSE(active("Canvas/Result/Win"));
    // Row 2 is what a win on level 1 would have unlocked.
    EXPECT_EQ(levelAttribute(2, "unLock"), "0");
}

TEST_F(BoutTest, LeavingTheResultScreenRestoresTheTimeScale) {
    struct Case {
        const char* name;
        void (GameResultHelper::*button)();
        int nextLevelId; // -1: left alone
        const char* scene;
    };
    const Case cases[] = {
        {"continue", &GameResultHelper::OnClick_Continue, GameSetting::level_select, "fight_core"},
        {"menu", &GameResultHelper::OnClick_Menu, GameSetting::level_menu, "fight_core"},
        {"restart", &GameResultHelper::OnClick_Restart, -1, "bout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene("bout");
        startBout();
        // A mark again: restart has to leave the 7, while the other two buttons write their own
        // target over it.
        GameSetting::nextLevelId = 7;
        GameManager::share->ResultOnActorDead(&actor("Boss"));
        tw->time().setTimeScale(0.2f); // the killing throw's slow motion, cut short by the button
        auto& result = *tw->find("Canvas/Result")->getComponent<GameResultHelper>();
        (result.*c.button)();
        EXPECT_EQ(tw->time().timeScale(), 1);
        EXPECT_EQ(GameSetting::nextLevelId, c.nextLevelId < 0 ? 7 : c.nextLevelId);
        // The change of scene takes place in the next frame, so the name is read after it and the
        // time scale before it.
        tw.step();
        EXPECT_EQ(tw->scene().name(), c.scene);
    }
}

TEST_F(BoutTest, TheTestKeyOneUnlocksTheNextLevelAndStoresTheGrade) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    // With an empty grade level 2 counts as ungraded, so even a D is an improvement and gets
    // stored.
    writeLevelTable("");
    GameSetting::currentLevelId = 2;
    startBout();
    press(engine::Key::Num1);
    EXPECT_EQ(levelAttribute(3, "unLock"), "1");
    EXPECT_EQ(levelAttribute(2, "score"), "4") << "D before any grading";
}

} // namespace

namespace {

TEST_F(BoutTest, AResultDuringTheOpeningStands) {
    tw.run(0.5f);
    GameManager::share->ResultOnActorDead(&actor("Hero")); // the hurt keys work during the opening
    // Long enough to pass the moment when Go would have called StartGame and to bring in the
    // panel.
    tw.run(3.0f);
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult) << "Go does not restart a decided bout";
    // The countdown never began, so the full time still stands.
    EXPECT_EQ(shownTime(), "04:00");
    EXPECT_TRUE(active("Canvas/Result/Lose"));
}

} // namespace

namespace {

// The host hears of the bout's moments. Off a phone nothing is sent, so the test plays a phone with no
// Java VM behind its bridge: each message the game sends then leaves one line in the log naming it.
class BoutHostTest : public BoutTest {
protected:
    void SetUp() override {
        // The scene has to load first: its manager sets isTest, and clearing the flag any earlier
        // would be undone.
        BoutTest::SetUp();
        tw->platform().setAndroid(true);
        GameSetting::isTest = false; // the test scene's manager marks a test build
    }
    // Counts matching lines since the last clearLog(), so each test clears the log where its
    // counting begins. The quotes around the name keep it from matching a part of a longer one.
    int sent(const std::string& name) {
        int n = 0;
        for (auto& line : tw.errors())
            n += line.find("\"" + name + "\" is not sent") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(BoutHostTest, TheResultScreenSendsPassOrGameOverOnce) {
    struct Case {
        const char* name;
        bool heroDies;
        const char* message;
        const char* other;
    };
    const Case cases[] = {{"a win", false, "pass", "gameOver"}, {"a loss", true, "gameOver", "pass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw.clearLog();
        loadScene("bout");
        // The reload has set the flag again, so SetUp's clearing does not last into this loop.
        GameSetting::isTest = false;
        startBout();
        // Drops what loading and starting wrote, so only messages from the result on are counted.
        tw.clearLog();
        GameManager::share->ResultOnActorDead(&actor(c.heroDies ? "Hero" : "Boss"));
        // The opposite death follows at once; were it accepted, the other message would be sent as
        // well.
        GameManager::share->ResultOnActorDead(&actor(c.heroDies ? "Boss" : "Hero")); // ignored
        tw.run(1.9f);
        EXPECT_EQ(sent(c.message), 0) << "not before the panel";
        // Well past the panel's arrival, so a message repeated on later frames would raise the
        // count above 1.
        tw.run(3.0f);
        EXPECT_EQ(sent(c.message), 1);
        EXPECT_EQ(sent(c.other), 0);
    }
}

TEST_F(BoutHostTest, PauseResumeAndRestartAreReportedButNotTheMenu) {
    startBout();
    tw.clearLog();
    PauseHelper::share->OnClick_Pause();
    PauseHelper::share->OnClick_Resume();
    EXPECT_EQ(sent("pause"), 1);
    EXPECT_EQ(sent("resume"), 1);
    PauseHelper::share->OoClick_Menu();
    // The two lines are those of the pause and the resume.
    EXPECT_EQ(tw.errors().size(), 2u) << "the menu button sends nothing";
    // No frame has run since the menu click, so the change of scene has not happened and the same
    // menu still answers.
    PauseHelper::share->OnClick_Restart();
    EXPECT_EQ(sent("restart"), 1);
    GameManager::share->ResultWithTimeOver();
    tw.clearLog();
    PauseHelper::share->OnClick_Pause();
    EXPECT_EQ(sent("pause"), 0) << "no pause after the result";
}

} // namespace
