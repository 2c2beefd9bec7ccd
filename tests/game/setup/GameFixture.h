#pragma once
// A headless world that boots what the app boots (game::registerAllTypes), a temporary data
// directory, the game's settings at their launch defaults, and the fight-core test scene at hand.
// BossFixture and HeroFixture build on it with their own resource roots.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace game {
class Actor;
}

namespace testing_support {

// A fresh folder under the system's temporary one, named for the process, `what` and a count.
std::filesystem::path makeTempFolder(const std::string& what);

class GameFixture : public ::testing::Test {
protected:
    // root: a resource root; empty means tests/data/game.
    explicit GameFixture(const std::string& root = "");
    ~GameFixture() override;

    // Loads tests/data/game/Scenes/<name>.json; fails the test when it does not load.
    void loadScene(const std::string& name = "fight_core");
    game::Actor& actor(const std::string& name);
    engine::Vec3 position(const std::string& name);
    std::filesystem::path dataDir() const { return dataDir_; }

    TestWorld tw;

private:
    std::filesystem::path dataDir_;
};

} // namespace testing_support
