// The host bridge's main-thread side, without a Java VM (the calls through a real VM are tested with
// the game's host messages).

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostInbox.h"
#include "engine/platform/Platform.h"
#include "support/TestWorld.h"

namespace {

// Notes each host call with a prefix per method, so one list shows which method ran and in what
// order.
class Receiver : public engine::Component {
public:
    void OnExitFromJava(const std::string& text) { calls.push_back("exit:" + text); }
    void Hello(const std::string& text) { calls.push_back("hello:" + text); }
    static void reflect(engine::TypeBuilder<Receiver>& t) {
        // The host names methods by text, so only those listed here can be found; NotDeclared
        // below is not.
        t.method("OnExitFromJava", &Receiver::OnExitFromJava);
        t.method("Hello", &Receiver::Hello);
    }
    std::vector<std::string> calls;
};

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { test->types().add<Receiver>("Receiver"); }
    testing_support::TestWorld test;
};

TEST_F(HostBridgeTest, CallsWaitForTheFrameAndArriveInOrder) {
    auto& menu = test->createObject("Menu").addComponent<Receiver>();
    auto& bridge = engine::HostBridge::of(test.world());
    // One world has one bridge: asking again gives the same object and not a second queue.
    EXPECT_EQ(&engine::HostBridge::of(test.world()), &bridge);

    bridge.post({"Menu", "Hello", "a"});
    bridge.post({"Menu", "OnExitFromJava", "b"});
    EXPECT_TRUE(menu.calls.empty());

    test.step();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"hello:a", "exit:b"}));
    // A second frame adds nothing, as delivered calls have left the queue.
    test.step();
    EXPECT_EQ(menu.calls.size(), 2u);
}

TEST_F(HostBridgeTest, CallsFromOtherThreadsAllArrive) {
    auto& menu = test->createObject("Menu").addComponent<Receiver>();
    auto& bridge = engine::HostBridge::of(test.world());

    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([&bridge, t] {
            for (int i = 0; i < 50; ++i)
                bridge.post({"Menu", "Hello", std::to_string(t)});
        });
    // Joined before the step, so all 4 x 50 posts are queued when the frame takes them. The order
    // between threads is left open, hence only the count is checked.
    for (auto& h : hosts)
        h.join();
    test.step();

    EXPECT_EQ(menu.calls.size(), 200u);
}

TEST_F(HostBridgeTest, EveryComponentOfTheObjectThatDeclaresTheMethodGetsIt) {
    auto& menu = test->createObject("Canvas");
    auto& child = test->createObject("Menu", &menu);
    auto& first = child.addComponent<Receiver>();
    auto& second = child.addComponent<Receiver>();
    auto& bridge = engine::HostBridge::of(test.world());

    bridge.post({"Canvas/Menu", "OnExitFromJava", ""});
    bridge.post({"Missing", "OnExitFromJava", ""});
    bridge.post({"Menu", "NotDeclared", ""});
    // Counts receiving components and not posts: the first call reaches two, the other two reach
    // none and are only logged.
    EXPECT_EQ(bridge.deliverPending(), 2);

    EXPECT_EQ(first.calls, std::vector<std::string>{"exit:"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"exit:"});
    EXPECT_TRUE(test.logged("Missing"));
    EXPECT_TRUE(test.logged("NotDeclared"));
    EXPECT_TRUE(test.errors().empty());
}

TEST_F(HostBridgeTest, OnlyAttachedBridgesTakeTheHostsCalls) {
    auto& menu = test->createObject("Menu").addComponent<Receiver>();
    // Called for its effect: the bridge exists, yet it must not take the call below.
    engine::HostBridge::of(test.world());

    // Without a Java VM the bridge's inbox is not open to the host's entry point.
    EXPECT_EQ(engine::HostInbox::postToOpen({"Menu", "Hello", "x"}), 0);

    auto inbox = std::make_shared<engine::HostInbox>();
    engine::HostInbox::open(inbox);
    // Opening the same inbox twice must not list it twice, or the next post would return 2.
    engine::HostInbox::open(inbox);
    EXPECT_EQ(engine::HostInbox::postToOpen({"Menu", "Hello", "x"}), 1);
    engine::HostInbox::close(*inbox);
    EXPECT_EQ(engine::HostInbox::postToOpen({"Menu", "Hello", "y"}), 0);
    // Closing stops new calls but keeps the queued one: x is still there, y never came in.
    EXPECT_EQ(inbox->take().size(), 1u);
    test.step();
    // The inbox opened here belongs to no bridge, so a frame delivers nothing from it.
    EXPECT_TRUE(menu.calls.empty());
}

TEST_F(HostBridgeTest, CallingTheActivityWithoutAJavaVmIsALoggedError) {
    auto& bridge = engine::HostBridge::of(test.world());

    EXPECT_FALSE(bridge.callActivity("pause", 0));

    ASSERT_EQ(test.errors().size(), 1u);
    EXPECT_NE(test.errors()[0].find("pause"), std::string::npos);
}

TEST_F(HostBridgeTest, TheSafeAreaIsReachedOnEveryScreenWithoutASceneObject) {
    auto& bridge = engine::HostBridge::of(test.world());
    // The test creates no object named SafeArea; the call must reach the platform's safe area all
    // the same, with the four numbers in the order of Insets.
    bridge.post({"SafeArea", "OnSafeInsets", "88,0,132,24"});
    test.step();
    EXPECT_EQ(test->platform().safeArea().hostInsets(), (engine::Insets{88, 0, 132, 24}));
    EXPECT_FALSE(test.logged("no scene object"));
}

} // namespace
