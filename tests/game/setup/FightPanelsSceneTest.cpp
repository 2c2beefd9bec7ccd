// The fight's panels without a pointer: the pause panel and the Victory and Defeat panels answer the
// keyboard (arrows, Enter, Esc) and a controller (d-pad, A, B, Start, Back) in the shipped fight.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/match/GameManager.h"
#include "game/match/PauseHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossHelper.h"
#include "game/setup/GameTypes.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::Key;
using testing_support::GameFixture;

namespace {

class FightPanelsSceneTest : public GameFixture {
protected:
    FightPanelsSceneTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
    void SetUp() override {
        ASSERT_TRUE(tw->scenes().loadBuildList());
        GameSetting::currentLevelId = 0;
        ASSERT_TRUE(startLevel(tw.world(), 0));
        tw.step();
        GameSetting::gameState = GameState::Game; // past the opening
        ASSERT_TRUE(PauseHelper::share && BossHelper::share && BossHelper::share->boss());
    }
    // Keys pressed one after another, each down for a frame and up the next.
    void press(const std::vector<Key>& keys) {
        for (Key k : keys) {
            tw->beginFrame();
            tw->input().handle({engine::InputEvent::Type::KeyDown, k});
            tw->frame(1.0f / 60);
            tw->beginFrame();
            tw->input().handle({engine::InputEvent::Type::KeyUp, k});
            tw->frame(1.0f / 60);
        }
    }
    bool paused() { return PauseHelper::share->paused() && tw->time().timeScale() == 0; }
    std::string sceneAfterFrame() {
        tw.step();
        return tw->scene().name();
    }
};

TEST_F(FightPanelsSceneTest, ThePausePanelOpensClosesAndPressesByKeysAndController) {
    struct Case {
        const char* label;
        std::vector<Key> keys;
        bool paused; // afterwards
        bool sound;  // the sound switch afterwards
    };
    const Case cases[] = {
        {"Esc opens and Esc closes", {Key::Escape, Key::Escape}, false, true},
        {"Start opens", {Key::GamepadStart}, true, true},
        {"Back opens, Start closes", {Key::GamepadBack, Key::GamepadStart}, false, true},
        {"B closes", {Key::GamepadStart, Key::GamepadB}, false, true},
        {"B alone is the pad's dodge, not a pause", {Key::GamepadB}, false, true},
        {"Enter presses the first button, Resume", {Key::Escape, Key::Return}, false, true},
        {"A presses it too", {Key::GamepadStart, Key::GamepadA}, false, true},
        // The first arrow shows the highlight on Resume; three more reach the sound switch.
        {"the arrows walk to the sound switch",
         {Key::Escape, Key::Down, Key::Down, Key::Down, Key::Right, Key::Return},
         true,
         false},
        {"arrows do nothing while the panel is away", {Key::Down, Key::Down, Key::Return}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameSetting::isSound = true;
        press(c.keys);
        EXPECT_EQ(paused(), c.paused);
        EXPECT_EQ(GameSetting::isSound, c.sound);
        if (PauseHelper::share->paused())
            PauseHelper::share->OnClick_Resume();
        tw.step(30); // the panel's tween goes back
    }
}

TEST_F(FightPanelsSceneTest, TheResultPanelsAnswerEnterEscAndTheControllersAAndB) {
    struct Case {
        const char* label;
        bool won;
        std::vector<Key> keys;
        int nextLevelId; // where the loading screen goes; -1: the fight again, directly
    };
    const Case cases[] = {
        {"Victory: Enter continues", true, {Key::Return}, GameSetting::level_select},
        {"Victory: A continues", true, {Key::GamepadA}, GameSetting::level_select},
        {"Victory: Esc leaves for the menu", true, {Key::Escape}, GameSetting::level_menu},
        {"Victory: B leaves for the menu", true, {Key::GamepadB}, GameSetting::level_menu},
        {"Victory: Right then Enter restarts", true, {Key::Right, Key::Right, Key::Return}, -1},
        {"Defeat: Enter restarts", false, {Key::Return}, -1},
        {"Defeat: B leaves for the menu", false, {Key::GamepadB}, GameSetting::level_menu},
        {"Defeat: Down twice then A leaves for the menu",
         false,
         {Key::Down, Key::Down, Key::GamepadA},
         GameSetting::level_menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(startLevel(tw.world(), 0));
        tw.step();
        GameSetting::gameState = GameState::Game;
        GameSetting::nextLevelId = 99;
        engine::GameObject* loser = c.won ? &BossHelper::share->boss()->gameObject() : tw->find("Hero");
        GameManager::share->ResultOnActorDead(loser->getComponent<Actor>());
        tw.run(2.5f); // the panel comes two seconds after the result
        ASSERT_TRUE(tw->find(c.won ? "Canvas/UI/Result/Win" : "Canvas/UI/Result/Lose")->activeInHierarchy());
        press(c.keys);
        if (c.nextLevelId < 0) {
            EXPECT_EQ(GameSetting::nextLevelId, 99) << "a restart needs no loading screen";
            EXPECT_EQ(GameSetting::gameState, GameState::Pause) << "a new bout's opening";
        } else {
            EXPECT_EQ(GameSetting::nextLevelId, c.nextLevelId);
            EXPECT_EQ(tw->scene().name(), "loading");
        }
    }
}

// "Continue" after a win opens the selection with the level the win unlocked in front.
TEST_F(FightPanelsSceneTest, ContinueAfterAWinAsksForTheUnlockedLevelInFront) {
    struct Case {
        int level;
        int front;
    };
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{5, 5}}) { // the last level has no next: itself
        SCOPED_TRACE(c.level);
        GameSetting::currentLevelId = c.level;
        ASSERT_TRUE(startLevel(tw.world(), c.level));
        tw.step();
        GameSetting::gameState = GameState::Game;
        GameManager::share->ResultOnActorDead(BossHelper::share->boss());
        tw.run(2.5f);
        press({Key::Return});
        EXPECT_EQ(GameSetting::frontLevelId, c.front);
        GameSetting::frontLevelId = -1;
    }
}

} // namespace
