#pragma once
// A headless world with every engine module and the game's types installed, a temporary data
// directory, the game's settings at their launch defaults, and the fight-core test scene at hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace game {
class Actor;
}

namespace testing_support {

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
