#pragma once
// A headless world with the engine modules and the front end's types, the game's real assets (or a
// small resource root), a temporary data directory, and helpers that press keys, click and swipe
// through the same input path as a back end. Messages the game sends to its host are recorded
// (the desktop stand-in host is installed and logs each one).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "support/TestWorld.h"

namespace frontend_testing {

class FrontendFixture : public ::testing::Test {
protected:
    // root: a resource root; empty means the game's own assets.
    explicit FrontendFixture(const std::string& root = "");
    ~FrontendFixture() override;

    // Writes the persistent level table (the table of record) before a screen reads it.
    void writeLevelTable(const std::string& rows);
    std::string readLevelTable() const;
    // Loads a shipped scene by name and runs its first frame.
    void open(const std::string& scene);
    std::string sceneName();

    void frame(const std::vector<engine::InputEvent>& input = {});
    void frames(int n);
    void seconds(float s);
    void key(engine::Key k);
    // A press and a release, `frames` frames apart (screen pixels, bottom-left origin).
    void swipe(engine::Vec2 from, engine::Vec2 to, int held = 3);
    void click(engine::Vec2 at) { swipe(at, at, 2); }
    // The screen centre of a UI object.
    engine::Vec2 centreOf(const std::string& path);

    engine::GameObject& object(const std::string& path);
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        EXPECT_TRUE(c) << path;
        return *c;
    }

    // How many times the game told its host `message`.
    int sent(const std::string& message) const;
    int warningsAbout(const std::string& fragment) const;

    testing_support::TestWorld tw;
    std::filesystem::path dataDir;
    std::vector<std::string> hostMessages;
};

} // namespace frontend_testing
