/*
 * Drives the splash, menu and selection screens by click, keyboard and controller, then checks
 * which scene is current and what the host was told. Most tests open a scene, send input through
 * the fixture and read sceneName(), sent() or the platform's quit request. One test builds a
 * second world without the desktop host, to show that exit then has no effect. Within a test the
 * recorded host messages pile up and GameSetting keeps its values, so looping tests set the switch
 * anew or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrontendFixture.h"
#include "engine/audio/AudioInstall.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInstall.h"
#include "game/data/GameSetting.h"
#include "game/frontend/FrontendInstall.h"
#include "game/frontend/MenuHelper.h"

using namespace frontend_testing;
using engine::Key;
using game::GameSetting;

namespace {

class MenuTest : public FrontendFixture {
protected:
    engine::AudioSource& music() { return component<engine::AudioSource>("Menu"); }
    // An image without a sprite gives an empty path, so the expectations fail with a message
    // instead of dereferencing null.
    std::string switchPicture() {
        auto& image = component<engine::Image>("Canvas/music");
        return image.sprite ? image.sprite->resourcePath() : "";
    }
    bool quitting() { return tw->platform().quitRequested(); }
};

TEST_F(MenuTest, TheMusicSwitchIsHonouredOnEntryAndToggles) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "music on" : "music off");
        // Set before open(), because the menu takes its mute state and picture from the switch on
        // entry. With on true the music starts audible under music_on, and the click leaves
        // isMusic false, the source muted and the picture at music_off.
        GameSetting::isMusic = on;
        open("menu");
        EXPECT_EQ(music().mute(), !on) << "music switched off elsewhere stays off";
        EXPECT_NE(switchPicture().find(on ? "music_on" : "music_off"), std::string::npos) << switchPicture();
        click(centreOf("Canvas/music"));
        EXPECT_EQ(GameSetting::isMusic, !on);
        EXPECT_EQ(music().mute(), on);
        EXPECT_NE(switchPicture().find(on ? "music_off" : "music_on"), std::string::npos) << switchPicture();
    }
}

TEST_F(MenuTest, StartOpensTheSelectionDirectlyAndTheHostHearsStart) {
    open("menu");
    // The host hears start when the menu opens, before the button is clicked.
    EXPECT_EQ(sent("start"), 1);
    click(centreOf("Canvas/Buttons/start"));
    EXPECT_EQ(sceneName(), "selection");
}

TEST_F(MenuTest, ExitAsksTheHostWhichQuitsThroughOnExitFromJava) {
    open("menu");
    click(centreOf("Canvas/Buttons/exit"));
    EXPECT_EQ(sent("exit"), 1);
    frame(); // the host's call waits in the bridge's inbox until its turn in a frame
    EXPECT_TRUE(quitting());
    EXPECT_TRUE(tw.logged("the host asked the game to quit")) << "the quit came through OnExitFromJava";
}

TEST_F(MenuTest, WithoutAHostExitChangesNothing) {
    testing_support::TestWorld bare(testing_support::assetsDir() + "/resources");
    // Only the types, no stand-in host: an Android build whose host ignores "exit".
    engine::installRender(bare.world());
    engine::installUi(bare.world());
    engine::installAudio(bare.world());
    engine::installTween(bare.world());
    game::installFrontend(bare.world());
    // The fixture's constructor prepares only its own world, so this one needs its build list
    // loaded by hand.
    bare->scenes().loadBuildList();
    ASSERT_TRUE(bare->scenes().loadNow("menu"));
    bare.step(2);
    // The button is clicked directly, since the fixture's click() sends its events to tw and would
    // never reach this world.
    bare->find("Canvas/Buttons/exit")->getComponent<engine::Button>()->click();
    // Where a host is installed one further frame is enough for its answer to arrive, so three
    // steps make the missing quit meaningful.
    bare.step(3);
    EXPECT_FALSE(bare->platform().quitRequested());
}

TEST_F(MenuTest, MoreGamesIsOnlyLogged) {
    open("menu");
    click(centreOf("Canvas/Buttons/more"));
    EXPECT_EQ(sent("moreGame"), 1);
    EXPECT_TRUE(tw.logged("no more-games page"));
    // Leaves time for a queued answer from the host before checking that nothing changed.
    frames(2);
    EXPECT_FALSE(quitting());
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(MenuTest, TheKeyboardWalksTheButtonsAndTheBackKeyQuits) {
    open("menu");
    key(Key::Down); // shows the highlight on start
    key(Key::Down); // more
    key(Key::Return);
    EXPECT_EQ(sent("moreGame"), 1);
    // Moves from more back to start, so the next Return opens the selection.
    key(Key::Up);
    key(Key::Return);
    EXPECT_EQ(sceneName(), "selection");

    open("menu");
    key(Key::Escape);
    EXPECT_EQ(sent("exit"), 1);
    frame();
    EXPECT_TRUE(quitting());
}

TEST_F(MenuTest, TheSplashFadesToTheMenuOrSkipsOnAClick) {
    open("splash");
    auto& logo = component<engine::Image>("Canvas/Logo");
    EXPECT_LT(logo.color.a, 0.1f);
    seconds(1.0f);
    EXPECT_NEAR(logo.color.a, 1.0f, 1e-3f);
    // open() ran one frame and the first wait 60, so these 54 make 115 frames, about 1.92 seconds,
    // with the splash still up. The next 12 reach 127, about 2.12 seconds, so the switch must fall
    // between the two.
    seconds(0.9f);
    EXPECT_EQ(sceneName(), "splash");
    seconds(0.2f);
    EXPECT_EQ(sceneName(), "menu");

    open("splash");
    // The click lasts three frames, far less than the splash takes by itself, so it must be what
    // brings the menu.
    click({640, 360});
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(MenuTest, TheSelectionIndexOpensTheChosenScreen) {
    struct Case {
        const char* choice;
        const char* scene;
        bool accepted;
    };
    // The wheel choice is refused with false, and start then leads to selection, the same scene
    // that disc gives.
    for (Case c : {Case{"list", "stagelist", true}, Case{"disc", "selection", true},
                   Case{"wheel", "selection", false}}) {
        SCOPED_TRACE(c.choice);
        tw->scenes().loadBuildList();
        // The choice comes before the menu is opened, as it decides where the start button leads.
        EXPECT_EQ(game::chooseSelectionScreen(tw.world(), c.choice), c.accepted);
        open("menu");
        click(centreOf("Canvas/Buttons/start"));
        EXPECT_EQ(sceneName(), c.scene);
    }
}

// A controller alone gets through every screen: the d-pad or stick as the arrows, A confirms, Start
// presses the screen's START, B goes back; the splash skips on any button.
TEST_F(MenuTest, AControllerWalksEveryScreen) {
    struct Case {
        const char* screen;
        std::vector<Key> keys;
        const char* scene;   // where it leads
        const char* message; // what the host hears on the way ("" when nothing is asked)
    };
    // On the menu the first Down only shows the highlight on start and the second moves to more,
    // which is why that row needs two. B there asks the host to exit but the scene stays menu,
    // because quitting is a request to the platform and not a scene change.
    const Case cases[] = {
        {"splash", {Key::GamepadA}, "menu", ""},
        {"menu", {Key::GamepadStart}, "selection", ""},
        {"menu", {Key::GamepadA}, "selection", ""},
        {"menu", {Key::Down, Key::Down, Key::GamepadA}, "menu", "moreGame"},
        {"menu", {Key::GamepadB}, "menu", "exit"},
        {"selection", {Key::GamepadA}, "loading", "levelStart"},
        {"selection", {Key::GamepadStart}, "loading", "levelStart"},
        {"selection", {Key::Down, Key::GamepadB}, "menu", ""},
        {"stagelist", {Key::GamepadA}, "loading", ""},
        {"stagelist", {Key::GamepadB}, "menu", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << ", " << c.keys.size() << " presses");
        open(c.screen);
        // Taken after open(), so messages sent on entry don't count, and compared as a difference
        // because the rows share one fixture: the second levelStart row goes from 1 to 2. An empty
        // message skips the check, so such a row says nothing about what the host heard.
        int before = *c.message ? sent(c.message) : 0;
        for (Key k : c.keys)
            key(k);
        // A press takes two frames and the loading screen needs about a hundred to fill its bar,
        // so rows that lead there still find it current.
        EXPECT_EQ(sceneName(), c.scene);
        if (*c.message) {
            EXPECT_EQ(sent(c.message), before + 1);
        }
    }
}

} // namespace
