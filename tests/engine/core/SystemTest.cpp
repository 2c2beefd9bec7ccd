#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Late : System {
    int renders = 0;
    void render() override { ++renders; }
};

// Adds a system from inside its own pass, as a module found on first use does.
struct Adder : System {
    World& world;
    std::vector<std::string>& trace;
    Adder(World& w, std::vector<std::string>& t) : world(w), trace(t) {}
    void earlyUpdate() override { trace.push_back("early"); }
    void animate() override {
        trace.push_back("animate");
        if (!world.system<Late>())
            for (int i = 0; i < 50; ++i) // enough to move the list in memory
                world.addSystem<Late>();
    }
    void tween() override { trace.push_back("tween"); }
    void fixedStep() override { trace.push_back("fixed"); }
};

TEST(SystemTest, PhasesRunInFrameOrderAndASystemAddedMidFrameJoinsSafely) {
    TestWorld tw;
    std::vector<std::string> trace;
    tw->addSystem<Adder>(tw.world(), trace);
    tw.step(1, 0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "early", "animate", "tween"}));
    ASSERT_TRUE(tw->system<Late>());
    EXPECT_EQ(tw->system<Late>()->renders, 1) << "a system added during animation renders this frame";
}

} // namespace
