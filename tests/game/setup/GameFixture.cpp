/*
 * Gives each test its own world: construction points the platform at a new data folder, resets the
 * shared settings and registers the game's types, and destruction undoes this. Actor lookups go by
 * object name, so a scene must be loaded first.
 */
#include "tests/game/setup/GameFixture.h"

#include <unistd.h>

#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/setup/GameTypes.h"

namespace testing_support {

// The process id separates parallel test runs; the counter, shared by every `what`, separates
// calls within one run.
std::filesystem::path makeTempFolder(const std::string& what) {
    static int counter = 0;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("bladeband-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    return folder;
}

GameFixture::GameFixture(const std::string& root)
    : tw(root.empty() ? testDataDir() + "/game" : root), dataDir_(makeTempFolder("game")) {
    tw->platform().setDataDir(dataDir_);
    game::GameSetting::reset();
    // What the game boots with, as the app registers it.
    game::registerAllTypes(tw.world());
}

GameFixture::~GameFixture() {
    tw->shutdown();
    std::error_code ec;
    // The error_code overload reports a failed delete without throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
    // Settings are static, so a test's changes, such as debugKeys, would otherwise outlive it.
    game::GameSetting::reset();
}

void GameFixture::loadScene(const std::string& name) {
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_TRUE(tw->scenes().loadNow(name)) << name;
    ASSERT_TRUE(tw.errors().empty()) << tw.errors().front();
}

game::Actor& GameFixture::actor(const std::string& name) {
    engine::GameObject* o = tw->find(name);
    EXPECT_TRUE(o) << name;
    game::Actor* a = o ? o->getComponent<game::Actor>() : nullptr;
    EXPECT_TRUE(a) << name;
    return *a;
}

engine::Vec3 GameFixture::position(const std::string& name) {
    return actor(name).transform().position();
}

} // namespace testing_support
