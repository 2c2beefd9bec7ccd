#pragma once
// A headless world for tests: resources from the test data folder (or the game's assets), a quiet
// log whose lines are kept for assertions, the scene module installed (engine::installScene), and
// frame stepping.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace testing_support {

class TestWorld {
public:
    // root: a resource root; empty means tests/data.
    explicit TestWorld(std::string root = "", uint64_t seed = 1);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }

    // Steps whole frames of fixed length (real seconds).
    void step(int frames = 1, float seconds = 1.0f / 60.0f);
    // Steps frames until `seconds` of real time have passed.
    void run(float seconds, float frame = 1.0f / 60.0f);

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool logged(std::string_view fragment) const;
    void clearLog();

private:
    std::unique_ptr<engine::World> world_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    std::vector<std::string> all_;
};

std::string testDataDir();
std::string assetsDir();

} // namespace testing_support
