// The shipped fight decodes the pictures it shows only late when they are about to show, not with
// the fight: the pause panel's as the bout pauses, the result's panel at the result (two seconds
// before it shows) and only the panel of that result, the supply's five seconds before a drop.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/match/GameManager.h"
#include "game/match/PauseHelper.h"
#include "game/match/TimeHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossHelper.h"
#include "game/setup/GameTypes.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// Notes the picture files each prepare asks for, by file name without the folder.
class NotingRenderer : public engine::RecordingRenderer {
public:
    NotingRenderer() : RecordingRenderer({1280, 720}) {}
    void prepare(const std::vector<std::shared_ptr<const engine::Texture>>& textures) override {
        for (auto& t : textures)
            asked.insert(std::filesystem::path(t->file()).stem().string());
    }
    std::set<std::string> asked;
};

const std::set<std::string> kWin = {"win_panel", "grade_S",      "grade_A",     "grade_B", "grade_C",
                                    "grade_D",   "btn_continue", "btn_restart", "btn_menu"};
const std::set<std::string> kLose = {"lose_panel", "btn_restart", "btn_menu"};
const std::set<std::string> kPause = {"pause_panel", "btn_resume", "btn_restart", "btn_menu",
                                      "sound_on",    "sound_off",  "music_on",    "music_off"};

std::set<std::string> common(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out;
    for (auto& x : a)
        if (b.count(x))
            out.insert(x);
    return out;
}

class FightLatePicturesTest : public GameFixture {
protected:
    FightLatePicturesTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
    void SetUp() override {
        ASSERT_TRUE(tw->scenes().loadBuildList());
        engine::RenderSystem::of(tw.world()).setRenderer(renderer);
        GameSetting::currentLevelId = 0;
        ASSERT_TRUE(startLevel(tw.world(), 0));
        tw.step();
        GameSetting::gameState = GameState::Game; // past the opening
        ASSERT_TRUE(PauseHelper::share && BossHelper::share && BossHelper::share->boss());
    }
    std::shared_ptr<NotingRenderer> renderer = std::make_shared<NotingRenderer>();
};

TEST_F(FightLatePicturesTest, TheFightsLoadLeavesThePanelsOut) {
    EXPECT_TRUE(renderer->asked.count("hero")) << "the fighters' sheets are decoded with the fight";
    EXPECT_TRUE(renderer->asked.count("btn_pause")) << "the pause button shows all through the bout";
    for (const auto* panel : {&kWin, &kLose, &kPause})
        EXPECT_EQ(common(renderer->asked, *panel), std::set<std::string>{});
    EXPECT_FALSE(renderer->asked.count("supply"));
}

TEST_F(FightLatePicturesTest, TheSupplysPictureIsAskedFiveSecondsBeforeItsDrop) {
    ASSERT_TRUE(TimeHelper::share);
    TimeHelper::share->timer = 37; // a drop is due at 30 seconds left
    renderer->asked.clear();
    tw.run(1.05f); // 36 left
    EXPECT_TRUE(renderer->asked.empty());
    tw.run(1.0f); // 35 left: five seconds before the drop
    EXPECT_EQ(TimeHelper::share->timer, 35);
    EXPECT_EQ(renderer->asked, std::set<std::string>{"supply"});
}

TEST_F(FightLatePicturesTest, PausingAsksForThePausePanelOnly) {
    renderer->asked.clear();
    PauseHelper::share->OnClick_Pause();
    EXPECT_EQ(renderer->asked, kPause);
}

TEST_F(FightLatePicturesTest, TheResultAsksForItsOwnPanelBeforeItShows) {
    struct Case {
        const char* label;
        bool won;
    };
    for (Case c : {Case{"a win", true}, Case{"a loss", false}}) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(startLevel(tw.world(), 0));
        tw.step();
        GameSetting::gameState = GameState::Game;
        renderer->asked.clear();
        engine::GameObject* loser = c.won ? &BossHelper::share->boss()->gameObject() : tw->find("Hero");
        GameManager::share->ResultOnActorDead(loser->getComponent<Actor>());
        EXPECT_FALSE(tw->find(c.won ? "Canvas/UI/Result/Win" : "Canvas/UI/Result/Lose")->activeInHierarchy());
        EXPECT_EQ(renderer->asked, c.won ? kWin : kLose);
    }
}

} // namespace
