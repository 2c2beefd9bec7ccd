/*
 * Owns one engine world and sorts its log lines by level through a sink, while logged() searches
 * the full list. run() turns a duration into a frame count for step().
 */
#include "support/TestWorld.h"

#include "engine/scene/SceneInstall.h"

namespace testing_support {

std::string testDataDir() {
    return BLADEBAND_TEST_DATA;
}
std::string assetsDir() {
    return BLADEBAND_ASSETS_DIR;
}

TestWorld::TestWorld(std::string root, uint64_t seed) {
    engine::WorldDef def;
    def.resourceRoot = root.empty() ? testDataDir() : root;
    def.seed = seed;
    world_ = std::make_unique<engine::World>(def);
    engine::installScene(*world_);
    world_->log().setStderr(false);
    world_->log().setLevel(engine::LogLevel::Debug);
    // The sink captures this, so the line vectors must outlive the world.
    world_->log().addSink([this](engine::LogLevel level, const std::string& line) {
        all_.push_back(line);
        if (level == engine::LogLevel::Error)
            errors_.push_back(line);
        else if (level == engine::LogLevel::Warning)
            warnings_.push_back(line);
    });
}

TestWorld::~TestWorld() {
    world_->shutdown();
    // Destroyed here explicitly, since world_ is declared first and would otherwise go after the
    // vectors its sink fills.
    world_.reset();
}

void TestWorld::step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        world_->step(seconds);
}

void TestWorld::run(float seconds, float frame) {
    // Rounds to the nearest frame: 0.11 s at 0.05 s gives 2.7, so 2 frames.
    int frames = static_cast<int>(seconds / frame + 0.5f);
    step(frames, frame);
}

bool TestWorld::logged(std::string_view fragment) const {
    for (auto& l : all_)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

void TestWorld::clearLog() {
    errors_.clear();
    warnings_.clear();
    all_.clear();
}

} // namespace testing_support
