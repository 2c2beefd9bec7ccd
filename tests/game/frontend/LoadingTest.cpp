#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FrontendFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/frontend/Loading.h"

using namespace frontend_testing;
using game::GameSetting;

namespace {

class LoadingTest : public FrontendFixture {
protected:
    // The scene file is read on a worker thread; frames here take no time, so wait for the read
    // before stepping, or a busy machine would see the bar wait at the reading's share.
    void waitForRead() {
        auto& loading = component<game::Loading>("Loading");
        if (loading.async && loading.async->parsed().valid())
            loading.async->parsed().wait();
    }
};

// The whole screen: the bar climbs one percent a frame at most, the menu (loaded in the background)
// is held back until the bar is full, then takes over.
TEST_F(LoadingTest, TheBarClimbsOnePercentAFrameAndTheSwitchWaitsForAFullBar) {
    GameSetting::nextLevelId = GameSetting::level_menu;
    open("loading");
    waitForRead();
    auto& bar = component<engine::Slider>("Canvas/bar");
    auto& loading = component<game::Loading>("Loading");
    float last = bar.value();
    int frames = 1;
    bool sawHeld = false;
    while (sceneName() == "loading" && frames < 400) {
        ASSERT_TRUE(loading.async);
        float progress = loading.async->progress();
        EXPECT_LE(progress, 0.9f + 1e-6f) << "the switch is held until the bar is full";
        sawHeld |= std::fabs(progress - 0.9f) < 1e-6f && bar.value() < 0.99f;
        frame();
        ++frames;
        if (sceneName() != "loading")
            break;
        float now = bar.value();
        EXPECT_GE(now, last) << "frame " << frames;
        EXPECT_LE(now - last, 0.01f + 1e-5f) << "frame " << frames;
        last = now;
    }
    EXPECT_EQ(sceneName(), "menu");
    // The frame that fills the bar lets the switch go, at that frame's end.
    EXPECT_NEAR(last, 0.99f, 1e-5f) << "the switch came the frame the bar filled";
    EXPECT_GE(frames, 100) << "the bar needs a hundred frames";
    EXPECT_TRUE(sawHeld) << "the load was ready long before the bar";
}

// The way back from a bout: the result and pause buttons ask for the selection or the menu.
TEST_F(LoadingTest, TheScreenLeadsWhereverNextLevelIdSays) {
    struct Case {
        int next;
        const char* scene;
    };
    for (Case c : {Case{GameSetting::level_menu, "menu"}, Case{GameSetting::level_select, "selection"}}) {
        SCOPED_TRACE(c.scene);
        GameSetting::nextLevelId = c.next;
        open("loading");
        waitForRead();
        int frames = 0;
        while (sceneName() == "loading" && frames++ < 300)
            frame();
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_GE(frames, 99);
    }
}

TEST_F(LoadingTest, TheTargetFollowsTheProgressAndJumpsToAFullBarAtTheHold) {
    struct Case {
        float progress;
        uint32_t target;
    };
    for (Case c : {Case{0.0f, 0}, Case{0.456f, 45}, Case{0.899f, 89}, Case{0.9f, 100}, Case{1.0f, 100}}) {
        SCOPED_TRACE(c.progress);
        auto& o = tw->createObject("Loading");
        auto& loading = o.addComponent<game::Loading>();
        loading.async = std::make_shared<engine::AsyncSceneLoad>("x", -1, "");
        loading.async->setProgress(c.progress);
        loading.async->allowSceneActivation = false; // as the loading routine holds it
        loading._nowprocess = 40;
        loading.update();
        EXPECT_EQ(loading.toProcess, c.target);
        EXPECT_EQ(loading._nowprocess, c.target > 40 ? 41u : 40u) << "one step towards it, never back";
        EXPECT_FALSE(loading.async->allowSceneActivation && loading._nowprocess < 100);
    }
}

TEST_F(LoadingTest, TheLoadingTextCyclesItsDots) {
    GameSetting::nextLevelId = GameSetting::level_menu;
    open("loading");
    auto& text = component<engine::Text>("Canvas/loadingText");
    std::vector<std::string> seen;
    for (int i = 0; i < 90; ++i) {
        if (seen.empty() || seen.back() != text.text)
            seen.push_back(text.text);
        frame();
    }
    std::vector<std::string> want{"Loading", "Loading.", "Loading..", "Loading...", "Loading."};
    ASSERT_GE(seen.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), want);
}

TEST_F(LoadingTest, ALoadThatCannotStartGoesBackToTheMenuInsteadOfHanging) {
    GameSetting::nextLevelId = 7; // no such scene
    open("loading");
    frames(3);
    EXPECT_EQ(sceneName(), "menu");
    EXPECT_FALSE(tw.errors().empty());
}

// The hint comes from the packaged Tips table; a small resource root stands in for the game's.
class LoadingTipsTest : public ::testing::Test {};

TEST_F(LoadingTipsTest, OneHintFromTheTableOrASensibleDefault) {
    struct Case {
        const char* root;
        bool withTipText;
        const char* shown;
        int warnings;
        bool errors;
    };
    const std::string data = testing_support::testDataDir() + "/frontend/";
    for (Case c : {Case{"tips_one", true, "The only hint there is.", 0, false},
                   Case{"tips_empty", true, "", 1, false}, Case{"no_tips", false, "", 0, false},
                   // A table that cannot be read is the same as one without rows: one warning, no
                   // hint, and the screen goes on (it once threw out of its start and never loaded).
                   Case{"no_tips", true, "", 1, false}, Case{"tips_malformed", true, "", 1, false}}) {
        SCOPED_TRACE(c.root);
        testing_support::TestWorld tw(data + c.root);
        auto& o = tw->createObject("Loading");
        auto& loading = o.addComponent<game::Loading>();
        auto& tip = tw->createObject("tip").addComponent<engine::Text>();
        if (c.withTipText)
            loading.text_tip = &tip;
        loading.InitTipList();
        EXPECT_EQ(tip.text, c.shown);
        EXPECT_EQ(static_cast<int>(tw.warnings().size()), c.warnings);
        EXPECT_EQ(!tw.errors().empty(), c.errors) << (tw.errors().empty() ? "" : tw.errors().front());
    }
}

TEST_F(LoadingTipsTest, EveryHintOfTheTableCanShow) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        testing_support::TestWorld tw(testing_support::assetsDir() + "/resources", seed);
        auto& loading = tw->createObject("Loading").addComponent<game::Loading>();
        auto& tip = tw->createObject("tip").addComponent<engine::Text>();
        loading.text_tip = &tip;
        loading.InitTipList();
        seen.insert(tip.text);
        EXPECT_EQ(loading.tipList.size(), 8u);
    }
    EXPECT_EQ(seen.size(), 8u) << "each of the eight hints shows for some seed";
}

} // namespace
