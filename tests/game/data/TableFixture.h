#pragma once
// A world whose resource root and persistent data directory are fresh temporary folders, so each test
// writes its own packaged tables and finds no persistent copy until it makes one.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace game_test {

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return test_->world(); }
    testing_support::TestWorld& test() { return *test_; }

    // Writes resources/xml/<name>.xml.
    void package(const std::string& name, const std::string& xml);
    std::filesystem::path copyFile(const std::string& name = "LevelLock") const;
    std::string readCopy(const std::string& name = "LevelLock") const;
    void writeCopy(const std::string& text, const std::string& name = "LevelLock") const;

    std::filesystem::path root_;
    std::filesystem::path dataDir_;
    std::unique_ptr<testing_support::TestWorld> test_;
};

// Six levels as a selection screen sees them: 0 open, 1 open and graded A, the rest locked.
extern const char* const kLevelTable;

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);

} // namespace game_test
