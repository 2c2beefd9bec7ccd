// A steady fight frame allocates nothing: on every level, past the opening, the game's frames
// (the built-in player's reading of the screen apart, as in bench/fight.cpp) make no heap
// allocation at all, malloc and calloc of the C libraries included. A failure lists where each
// allocation came from, grouped by call stack.
//
// This program replaces the global allocator (bench/CountingAllocator.h), so it is a program of its
// own, and not built with the sanitizers (which replace it too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/GameSetting.h"
#include "game/match/GameManager.h"
#include "game/setup/GameTypes.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
// Past the ready-go opening (about three seconds) and the first blows, so the first damage
// numbers, hit effects and HUD glyphs have been made once; the lists that grow with what is on the
// screen at once have grown to about their most.
constexpr int kWarmFrames = 9 * 60;
// Thirty seconds of fighting, or up to the bout's end when it comes sooner (the frame that ends it
// shows the result panel and writes the level table: not a steady frame).
constexpr int kSteadyFrames = 30 * 60;
// Stacks kept for the report; more allocations are still counted.
constexpr size_t kRoom = 4096;

bool anyFrame(const std::vector<bench::AllocationFrame>& frames, const char* where, const char* function) {
    for (const auto& f : frames)
        if ((where && f.where.find(where) != std::string::npos) ||
            (function && f.function.find(function) != std::string::npos))
            return true;
    return false;
}

// Allocations not counted yet, each for a reason, each to be dropped once its work lands. What is
// left must be nothing.
struct Exclusion {
    const char* name;
    const char* where;    // a source path part, or null
    const char* function; // a function name part, or null
};
const Exclusion kExclusions[] = {
    // engine/tween: its pool growing to the bout's most (the first tween of a kind, the spare lists
    // when more tweens end at once than ever before) and a tween player's completion list making
    // its copy of the calls the first time it is called (later calls reuse it). Drop when the pool
    // is made whole at load.
    {"tween pool growth", "/engine/tween/", nullptr},
    // A pool making an instance because all of its own are on the screen (a blow lands while the
    // last damage numbers still float): pools grow to the bout's most at once, not per frame.
    // Drop when the pools are made whole at load.
    {"pool growth", nullptr, "engine::TemplatePool::make"},
    {"pool growth", nullptr, "engine::Template::instantiate"},
    // Assets a component loads when it is first made (a skill's effect and its clips, listed from
    // their folder): once an instance. Drop when those components preload.
    {"first load", nullptr, "engine::Resources::load"},
    {"first load", nullptr, "game::HeroDamageTip::tipKind"},
    // The first picture of a character or string never drawn before (the glyphs of figures are
    // made once each; "COMBO" and the like once a bout).
    {"first picture", nullptr, "engine::TextTextureCache::place"},
    {"first picture", nullptr, "::textTexture("},
    // What a new instance (from pool growth) meets once: the first look-up of its component types,
    // the first values of its material's parameters, its first sound's voice.
    {"first of a kind", nullptr, "engine::KindCache::remember"},
    {"first of a kind", nullptr, "engine::Material::setFloat"},
    {"first of a kind", nullptr, "engine::AudioSource::startVoice"},
    // A routine of a frame size no routine had before (freed frames are reused after).
    {"first of a kind", nullptr, "engine::RoutineFrames::take"},
    // A supply dropped on the clock (once a minute): a new object, its material and geometry made
    // on its first frame.
    {"supply drop", nullptr, "game::SupplyHelper::Spawn"},
    {"supply drop", nullptr, "engine::RenderSystem::createMaterial"},
    {"supply drop", nullptr, "engine::appendSlicedSprite"},
};

const char* excludedAs(const std::vector<bench::AllocationFrame>& frames) {
    for (const auto& e : kExclusions)
        if (anyFrame(frames, e.where, e.function))
            return e.name;
    return nullptr;
}

struct Fight {
    std::unique_ptr<World> world;
    game::AutoPlayer player{7};
    std::filesystem::path data;

    Fight(int level, uint64_t seed) : player(seed) {
        WorldDef def;
        def.resourceRoot = std::string(BLADEBAND_ASSETS_DIR) + "/resources";
        def.seed = seed;
        world = std::make_unique<World>(def);
        world->log().setLevel(LogLevel::Error);
        data = std::filesystem::temp_directory_path() /
               ("bladeband-steady-heap-" + std::to_string(getpid()) + "-" + std::to_string(level));
        world->platform().setDataDir(data);
        game::registerAllTypes(*world);
        ok = world->scenes().loadBuildList() && game::startLevel(*world, level);
    }
    ~Fight() {
        world->shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    bool fighting() const { return game::GameSetting::gameState == game::GameState::Game; }
    int combo() const { return game::GameManager::share ? game::GameManager::share->hitCount : 0; }
    bool ok = false;
};

bool ours(const bench::AllocationFrame& f) {
    for (const char* dir : {"/engine/", "/game/", "/app/"})
        if (f.where.find(dir) != std::string::npos)
            return true;
    return false;
}

// Groups recorded stacks by their innermost frames of the game's own code (what allocated, and
// from where), most frequent first.
std::string report(const std::vector<std::vector<bench::AllocationFrame>>& stacks) {
    constexpr size_t kOurFrames = 4;
    std::map<std::string, int> counts;
    for (const auto& frames : stacks) {
        std::ostringstream s;
        size_t shown = 0;
        for (size_t i = 0; i < frames.size() && shown < kOurFrames; ++i)
            if (ours(frames[i]) || (shown == 0 && i + 1 < frames.size() && ours(frames[i + 1]))) {
                std::string name = frames[i].function.substr(0, 160);
                s << "    " << name << "  (" << frames[i].where.substr(frames[i].where.rfind('/') + 1)
                  << ")\n";
                shown += ours(frames[i]) ? 1 : 0;
            }
        // And the game's own call that led there, when the frames above are all the engine's.
        if (s.str().find("game::") == std::string::npos)
            for (const auto& f : frames)
                if (f.where.find("/game/") != std::string::npos) {
                    s << "    ... " << f.function.substr(0, 160) << "  ("
                      << f.where.substr(f.where.rfind('/') + 1) << ")\n";
                    break;
                }
        ++counts[s.str()];
    }
    std::multimap<int, std::string, std::greater<>> ordered;
    for (auto& [stack, n] : counts)
        ordered.emplace(n, stack);
    std::ostringstream out;
    for (auto& [n, stack] : ordered)
        out << "  " << n << " allocation(s) from:\n" << stack;
    return out.str();
}

class SteadyFightHeapTest : public ::testing::TestWithParam<int> {};

TEST_P(SteadyFightHeapTest, SteadyFramesAllocateNothing) {
    const int level = GetParam();
    Fight f(level, 7);
    ASSERT_TRUE(f.ok) << "level " << level << " did not load";
    for (int i = 0; i < kWarmFrames; ++i) {
        f.world->beginFrame();
        f.player.drive(*f.world);
        f.world->frame(kFrame);
    }
    ASSERT_TRUE(f.fighting()) << "level " << level << ": the bout ended during the warm-up";

    bench::AllocationRecorder recorder(kRoom);
    int frames = 0, blows = 0;
    while (frames < kSteadyFrames) {
        f.world->beginFrame();
        f.player.drive(*f.world);
        int combo = f.combo();
        size_t before = recorder.count();
        recorder.start();
        f.world->frame(kFrame);
        recorder.stop();
        if (!f.fighting()) {
            recorder.rewind(before);
            break;
        }
        blows += f.combo() > combo ? 1 : 0;
        ++frames;
    }
    // Blows landed, damage numbers and hit effects shown: the stretch is a fight, not a stand-off.
    ASSERT_GE(blows, 3) << "level " << level << ": only " << blows << " blows in " << frames << " frames";

    std::vector<std::vector<bench::AllocationFrame>> left;
    std::map<std::string, int> excluded;
    for (auto& stack : recorder.named())
        if (const char* why = excludedAs(stack))
            ++excluded[why];
        else
            left.push_back(std::move(stack));
    size_t unrecorded = recorder.count() - recorder.recorded();
    std::ostringstream notCounted;
    for (auto& [why, n] : excluded) {
        notCounted << (notCounted.tellp() > 0 ? ", " : "") << n << " " << why;
        RecordProperty(why, n);
    }
    EXPECT_EQ(left.size() + unrecorded, 0u)
        << "level " << level << ": " << left.size() + unrecorded << " allocations in " << frames
        << " steady frames (not counted: " << notCounted.str() << ")"
        << (unrecorded ? ", some past the recorder's room" : "") << ":\n"
        << report(left);
    std::printf("level %d: %d steady frames, %d blows; not counted: %s\n", level, frames, blows,
                notCounted.str().c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SteadyFightHeapTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
