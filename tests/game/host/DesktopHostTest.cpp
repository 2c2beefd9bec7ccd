// The desktop's stand-in for the host activity: what it does with each message.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/data/GameSetting.h"
#include "game/host/DesktopHost.h"
#include "game/host/MessageToJava.h"
#include "support/TestWorld.h"

using game::GameSetting;
using game::MessageToJava;

namespace {

// Stands in for the main menu's MenuHelper.
class MenuStandIn : public engine::Component {
public:
    // Keeps the text and asks for the quit, so a test can check both that the call arrived and
    // that it took effect.
    void OnExitFromJava(const std::string& text) {
        calls.push_back(text);
        world().platform().requestQuit();
    }
    // Ties the method to its name as text, which is how a call that carries just a name can find
    // it.
    static void reflect(engine::TypeBuilder<MenuStandIn>& t) {
        t.method("OnExitFromJava", &MenuStandIn::OnExitFromJava);
    }
    std::vector<std::string> calls;
};

class DesktopHostTest : public ::testing::Test {
protected:
    // The settings are static and outlive a test, so they are reset before anything reads them.
    // The menu object carries the name the host calls back to. The host itself is not made here:
    // each test decides whether its world has one.
    DesktopHostTest() {
        GameSetting::reset();
        tw->types().add<MenuStandIn>("MenuStandIn");
        menu = &tw->createObject(game::DesktopHost::kCallbackObject).addComponent<MenuStandIn>();
    }
    // The last test changes isTest, which would otherwise carry over into later tests in the same
    // program.
    ~DesktopHostTest() override { GameSetting::reset(); }

    testing_support::TestWorld tw;
    MenuStandIn* menu = nullptr;
};

TEST_F(DesktopHostTest, ExitComesBackAsTheHostsExitCallOnTheMenuNextFrame) {
    // Puts the host into this world; the exit message has no receiver without it.
    game::DesktopHost::of(tw.world());
    MessageToJava::ExitToJava(tw.world());
    EXPECT_TRUE(menu->calls.empty()) << "delivered on the main thread's next frame, as from Java";
    tw.step();
    EXPECT_EQ(menu->calls, std::vector<std::string>{""});
    EXPECT_TRUE(tw->platform().quitRequested());
}

TEST_F(DesktopHostTest, OtherMessagesAreOnlyLogged) {
    game::DesktopHost::of(tw.world());
    for (auto send :
         {&MessageToJava::MoreGameToJava, &MessageToJava::MoreGame2ToJava, &MessageToJava::StartToJava,
          &MessageToJava::PauseToJava, &MessageToJava::LevelStartToJava})
        send(tw.world());
    // One frame more than the exit call needs to arrive, so a callback queued by one of these
    // messages would have shown up.
    tw.step(2);
    EXPECT_TRUE(menu->calls.empty());
    EXPECT_FALSE(tw->platform().quitRequested());
    EXPECT_TRUE(tw.logged("\"moreGame\": there is no more-games page"));
    EXPECT_TRUE(tw.logged("\"moreGame2\": there is no more-games page"));
    EXPECT_TRUE(tw.logged("desktop host: \"pause\""));
}

TEST_F(DesktopHostTest, NothingReachesItInATestBuildOrWithoutIt) {
    // The host is present here, so the test flag alone holds the message back. Below, the flag is
    // off again and the missing host is the one thing left to stop it.
    GameSetting::isTest = true;
    game::DesktopHost::of(tw.world());
    MessageToJava::ExitToJava(tw.world());
    tw.step(2);
    EXPECT_TRUE(menu->calls.empty());

    testing_support::TestWorld bare; // no stand-in: off Android the message goes nowhere
    GameSetting::isTest = false;
    MessageToJava::ExitToJava(bare.world());
    bare.step(2);
    EXPECT_FALSE(bare->platform().quitRequested());
    EXPECT_FALSE(bare.logged("desktop host"));
}

} // namespace
