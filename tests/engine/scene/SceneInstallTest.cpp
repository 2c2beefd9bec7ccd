#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneInstall.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The core knows nothing of loading: a world is given its scene module, and says so when it has none.
TEST(SceneInstallTest, AWorldWithoutTheSceneModuleSaysWhatToCall) {
    World bare;
    bare.log().setStderr(false);
    try {
        bare.scenes();
        FAIL() << "a world without a scene manager handed one out";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("engine::installScene"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(bare.resources().hasLoader<Template>());
    EXPECT_EQ(bare.types().find("LoadSceneAfter"), nullptr);

    installScene(bare);
    EXPECT_EQ(&bare.scenes(), bare.system<SceneManager>());
    EXPECT_TRUE(bare.resources().hasLoader<Template>());
    EXPECT_NE(bare.types().find("LoadSceneAfter"), nullptr);
}

// The test world, the app and the game's registerAllTypes each install it: a second install must not
// add a second manager, whose frame end would load a requested scene twice.
TEST(SceneInstallTest, InstallingAgainKeepsTheOneManager) {
    testing_support::TestWorld tw;
    SceneManager& first = tw->scenes();
    installScene(tw.world());
    EXPECT_EQ(&tw->scenes(), &first);
    EXPECT_EQ(tw->system<SceneManager>(), &first);

    tw->scenes().setBuildList("a", {"a", "b"});
    tw->scenes().load("b");
    EXPECT_EQ(tw->scene().name(), "empty") << "a load waits for the end of the frame";
    tw.step();
    EXPECT_TRUE(tw.logged("cannot load the scene \"b\"")) << "the request reached the manager";
    EXPECT_EQ(std::count_if(tw.errors().begin(), tw.errors().end(),
                            [](const std::string& l) { return l.find("scene \"b\"") != std::string::npos; }),
              1)
        << "one manager, one attempt";
}

// World::add takes only a built tree: nothing is a clear refusal, not a crash.
TEST(SceneInstallTest, AddingNoTreeIsRefusedWithItsReason) {
    testing_support::TestWorld tw;
    EXPECT_THROW(tw->add(nullptr), std::invalid_argument);
    EXPECT_THROW(tw->add(nullptr, tw->scene()), std::invalid_argument);
    EXPECT_EQ(tw->scene().rootCount(), 0u);
}

} // namespace
