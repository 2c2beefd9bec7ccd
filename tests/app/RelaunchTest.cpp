// Android may run the game's main again in the same process when the activity is made anew: the
// statics a bout leaves behind must not reach the next launch, and the shared instances of the fight
// must not point into the world that is gone.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/App.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/match/GameManager.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"
#include "game/setup/GameTypes.h"

namespace fs = std::filesystem;
using game::GameSetting;

namespace {

// Stops short of loading a scene, so the test can look at the statics as a launch alone leaves
// them. The caller owns the world and decides when it ends.
std::unique_ptr<engine::World> launch(const fs::path& dataDir) {
    engine::WorldDef def;
    def.resourceRoot = fs::path(BLADEBAND_ASSETS_DIR) / "resources";
    auto world = std::make_unique<engine::World>(def);
    world->log().setStderr(false);
    world->platform().setDataDir(dataDir);
    game::registerAllTypes(*world);
    return world;
}

// True only when all four are empty. A false result therefore proves just that at least one is
// set, while a true one proves that none is left.
bool sharesEmpty() {
    return !game::GameManager::share.get() && !game::MainCamera::share.get() && !game::Map::share.get() &&
           !game::CharacterHelper::share.get();
}

TEST(RelaunchTest, ASecondWorldInTheSameProcessStartsClean) {
    std::string pattern = (fs::temp_directory_path() / "bladeband-relaunch-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    {
        // The inner block destroys the first world before the check that follows it, so that check
        // covers both shutdown() and the destructor.
        auto first = launch(pattern);
        ASSERT_TRUE(first->scenes().loadBuildList());
        ASSERT_TRUE(first->scenes().loadNow("duel"));
        for (int i = 0; i < 10; ++i)
            first->step(1.0f / 60.0f);
        // Without this, finding the shares empty later would prove nothing.
        ASSERT_FALSE(sharesEmpty()) << "the duel publishes its shared instances";
        // What a bout and its menus leave behind.
        GameSetting::currentLevelId = 2;
        // The values set here differ from those expected after the second launch, such as 3
        // against 0 for this one, so a leftover cannot pass for a fresh start.
        GameSetting::nextLevelId = 3;
        GameSetting::gameState = game::GameState::GameResult;
        GameSetting::isSound = false;
        GameSetting::isMusic = false;
        GameSetting::joystickDynamic = false;
        GameSetting::isTest = true;
        first->shutdown();
    }
    EXPECT_TRUE(sharesEmpty()) << "no shared instance outlives its world";

    auto second = launch(pattern);
    struct Case {
        const char* name;
        bool clean;
    };
    // Read before the second world loads any scene, since a scene that set these itself could hide
    // a leftover.
    const Case cases[] = {
        {"currentLevelId", GameSetting::currentLevelId == 4},
        {"nextLevelId", GameSetting::nextLevelId == 0},
        {"gameState", GameSetting::gameState == game::GameState::Game},
        {"isSound", GameSetting::isSound},
        {"isMusic", GameSetting::isMusic},
        {"joystickDynamic", GameSetting::joystickDynamic},
        {"isTest", !GameSetting::isTest},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.clean) << c.name << " kept the last launch's value";
    // Making a world publishes nothing by itself; the shares fill once the duel is loaded and
    // stepped.
    EXPECT_TRUE(sharesEmpty());
    ASSERT_TRUE(second->scenes().loadBuildList());
    EXPECT_TRUE(second->scenes().loadNow("duel"));
    second->step(1.0f / 60.0f);
    EXPECT_FALSE(sharesEmpty()) << "the second launch's duel publishes its own";
    second->shutdown();
    // The world is let go before its data folder is deleted.
    second.reset();
    fs::remove_all(pattern);
}

} // namespace
