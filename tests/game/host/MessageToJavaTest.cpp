// The host messages through a real Java VM playing the Android host activity.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "JavaHost.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "game/data/GameSetting.h"
#include "game/host/MessageToJava.h"
#include "support/TestWorld.h"

using game::GameSetting;
using game::MessageToJava;

namespace game_test {

namespace {

// What the main menu does with the host's exit call: quit.
class ExitListener : public engine::Component {
public:
    // Notes the thread as well as the text, because the request starts on a Java thread and the
    // test must see where it ends up.
    void OnExitFromJava(const std::string& text) {
        texts.push_back(text);
        thread = std::this_thread::get_id();
        world().platform().requestQuit();
    }
    static void reflect(engine::TypeBuilder<ExitListener>& t) {
        t.method("OnExitFromJava", &ExitListener::OnExitFromJava);
    }

    std::vector<std::string> texts;
    // The thread of the latest call; it equals no running thread until the first one.
    std::thread::id thread;
};

class HostMessagesTest : public ::testing::Test {
protected:
    // Sets up all that a message needs to reach Java: the test flag off, the platform set to
    // Android, a bridge that knows the VM, and a current activity. The VM is checked first,
    // because the later steps use it. The last take throws away calls left over from an earlier
    // test.
    void SetUp() override {
        ASSERT_NE(JavaHost::vm(), nullptr);
        GameSetting::reset();
        test->platform().setAndroid(true);
        engine::HostBridge::of(test.world()).setJavaVM(JavaHost::vm());
        JavaHost::installActivity(1);
        JavaHost::takeReceived();
    }
    // Puts isTest and the other static settings back for the tests that follow.
    void TearDown() override { GameSetting::reset(); }

    engine::World& world() { return test.world(); }

    testing_support::TestWorld test;
};

using Send = void (*)(engine::World&);

// A received call reads as activity number, method and argument, so StartToJava must give
// "1:start:0".
TEST_F(HostMessagesTest, EachOperationCallsItsNamedMethodWithZero) {
    struct Case {
        Send send;
        const char* name;
    };
    const Case messages[] = {
        {&MessageToJava::StartToJava, "start"},
        {&MessageToJava::MoreGameToJava, "moreGame"},
        {&MessageToJava::ExitToJava, "exit"},
        {&MessageToJava::StartButtonToJava, "startbutton"},
        {&MessageToJava::LevelStartToJava, "levelStart"},
        {&MessageToJava::MoreGame2ToJava, "moreGame2"},
        {&MessageToJava::PauseToJava, "pause"},
        {&MessageToJava::ResumeToJava, "resume"},
        {&MessageToJava::RestartToJava, "restart"},
        {&MessageToJava::GamePassToJava, "pass"},
        {&MessageToJava::GameOverToJava, "gameOver"},
        {&MessageToJava::VedioToJava, "playVedio"},
        {&MessageToJava::VedioAgainToJava, "playVedio2"},
        {&MessageToJava::ShopToJava, "shop"},
    };
    // Taking the calls after each message empties the list, so a message that was sent twice or
    // also called another method would fail its own case.
    for (const Case& m : messages) {
        SCOPED_TRACE(m.name);
        m.send(world());
        EXPECT_EQ(JavaHost::takeReceived(), std::string("1:") + m.name + ":0");
    }
    EXPECT_TRUE(test.errors().empty());
    // Sending is all it does: the exit message does not quit the game.
    EXPECT_FALSE(world().platform().quitRequested());
}

TEST_F(HostMessagesTest, NothingIsSentInATestBuildOrOffAndroid) {
    // The two conditions are tried one at a time: first the flag on Android, then the other
    // platform with the flag off, so each must stop the message by itself.
    GameSetting::isTest = true;
    MessageToJava::PauseToJava(world());
    GameSetting::isTest = false;

    world().platform().setAndroid(false);
    MessageToJava::PauseToJava(world());
    MessageToJava::ExitToJava(world());
    world().platform().setAndroid(true);

    EXPECT_EQ(JavaHost::takeReceived(), "");
    // The same message gets through once both conditions are lifted, which shows that the silence
    // came from them and not from a broken bridge.
    MessageToJava::PauseToJava(world());
    EXPECT_EQ(JavaHost::takeReceived(), "1:pause:0");
    EXPECT_TRUE(test.errors().empty());
}

// The activities differ in number, so a bridge that kept the first one would give "1:resume:0" for
// the second message.
TEST_F(HostMessagesTest, TheActivityIsLookedUpAfreshForEveryMessage) {
    MessageToJava::PauseToJava(world());
    JavaHost::installActivity(2);
    MessageToJava::ResumeToJava(world());

    EXPECT_EQ(JavaHost::takeReceived(), "1:pause:0,2:resume:0");
}

TEST_F(HostMessagesTest, HostTroubleIsALoggedErrorAndTheGameGoesOn) {
    struct Case {
        const char* method;
        const char* logged;
    };
    const Case cases[] = {
        {"noSuchMessage", "noSuchMessage"}, // the host lacks the method
        {"noArgument", "noArgument"},       // there is one, but not void(int)
        {"broken", "the host failed"},      // the host's method throws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Clears the error of the case before, so that exactly one error is expected each time.
        test.clearLog();
        // Takes the method name as text, which allows names that none of the fixed operations
        // send.
        MessageToJava::CallToJava(world(), c.method);
        ASSERT_EQ(test.errors().size(), 1u);
        EXPECT_NE(test.errors()[0].find(c.logged), std::string::npos) << test.errors()[0];
        // No Java exception is left pending: the next message goes through.
        MessageToJava::PauseToJava(world());
        EXPECT_EQ(JavaHost::takeReceived(), "1:pause:0");
    }

    test.clearLog();
    // With no current activity there is no object to call, and the error names the field that came
    // up empty. SetUp installs a new activity for the next test.
    JavaHost::uninstallActivity();
    MessageToJava::PauseToJava(world());
    ASSERT_EQ(test.errors().size(), 1u);
    EXPECT_NE(test.errors()[0].find("currentActivity"), std::string::npos) << test.errors()[0];
}

// The bare world is on Android but was given no bridge. The activity from SetUp is still
// installed, so an empty list means that the message did not get out by another way.
TEST_F(HostMessagesTest, NoBridgeOnAndroidIsALoggedError) {
    testing_support::TestWorld bare;
    bare->platform().setAndroid(true);

    MessageToJava::PauseToJava(bare.world());

    EXPECT_EQ(JavaHost::takeReceived(), "");
    ASSERT_EQ(bare.errors().size(), 1u);
    EXPECT_NE(bare.errors()[0].find("pause"), std::string::npos);
}

TEST_F(HostMessagesTest, TheHostsExitCallReachesTheNamedObjectOnTheMainThread) {
    // Makes the type and its reflected method known to the world, so that the host's call can find
    // OnExitFromJava by name.
    world().types().add<ExitListener>("ExitListener");
    auto& menu = world().createObject("MenuHelper").addComponent<ExitListener>();
    // Has the same method under another object name, so a call sent to all listeners would show up
    // here.
    auto& other = world().createObject("Elsewhere").addComponent<ExitListener>();

    // The single frame stepped below must deliver the call, so the test relies on it being queued
    // by the time this returns.
    JavaHost::requestExit("MenuHelper");
    // Queued until the main thread's next frame.
    EXPECT_TRUE(menu.texts.empty());
    EXPECT_FALSE(world().platform().quitRequested());

    test.step();

    ASSERT_EQ(menu.texts, std::vector<std::string>{"bye"});
    // The request came from another thread, so equal ids show that the queue handed it over to the
    // thread that steps the world.
    EXPECT_EQ(menu.thread, std::this_thread::get_id());
    EXPECT_TRUE(other.texts.empty());
    EXPECT_TRUE(world().platform().quitRequested());

    // A call for an object the scene does not have is a warning and nothing else.
    JavaHost::requestExit("NoSuchObject");
    test.step();
    // Still the one call from before: the unknown name does not fall back to another listener.
    EXPECT_EQ(menu.texts.size(), 1u);
    EXPECT_TRUE(test.logged("NoSuchObject"));
}

} // namespace

} // namespace game_test
