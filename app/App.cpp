#include "app/App.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/InputScript.h"
#include "app/SceneDump.h"
#include "engine/anim/AnimInstall.h"
#include "engine/audio/AudioInstall.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/pool/PoolInstall.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/LoadSceneAfter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/UiInstall.h"
#include "game/data/GameDataInstall.h"
#include "game/host/GameHostInstall.h"
#include "game/setup/GameTypes.h"

#ifndef BLADEBAND_VERSION
#define BLADEBAND_VERSION "0.0.0"
#endif
#ifndef BLADEBAND_ASSETS_DIR
#define BLADEBAND_ASSETS_DIR "assets"
#endif

namespace app {

namespace fs = std::filesystem;

std::string findAssetsDir(const std::string& argv0) {
    if (const char* env = std::getenv("BLADEBAND_ASSETS_DIR"); env && *env)
        return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "resources", ec))
            return (dir / "assets").string();
    }
    return BLADEBAND_ASSETS_DIR;
}

void registerAllTypes(engine::World& world) {
    engine::registerCoreTypes(world);
    engine::installRender(world);
    engine::installUi(world);
    engine::installAnim(world);
    engine::installAudio(world);
    engine::installTween(world);
    engine::installPhysics(world);
    engine::installPool(world);
    game::installGameData(world);
    game::installGameHost(world);
    game::registerGameTypes(world);
}

static std::string captureFile(const FrameCapture& c, int64_t frame) {
    if (c.frames.size() <= 1)
        return c.file;
    fs::path p(c.file);
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(frame) + p.extension().string()))
        .string();
}

static bool contains(const std::vector<int64_t>& frames, int64_t f) {
    for (auto x : frames)
        if (x == f)
            return true;
    return false;
}

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Start-up time is reported once the first frame is on screen (a figure the benchmarks read); it
    // is the program's own diagnostic and never reaches the game's logic.
    const auto started = std::chrono::steady_clock::now();
    ParseResult parsed =
        parseCommandLine(args.size() > 1 ? std::vector<std::string>(args.begin() + 1, args.end())
                                         : std::vector<std::string>{});
    if (!parsed.error.empty()) {
        err << "bladeband: " << parsed.error << "\n" << usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        out << usage();
        return 0;
    }
    if (o.version) {
        out << "bladeband " << BLADEBAND_VERSION << "\n";
        return 0;
    }

    std::unique_ptr<engine::Backend> backend;
    if (o.headless) {
        backend = makeHeadlessBackend(o);
    } else {
        std::string why;
        backend = makeWindowBackend(o, why);
        if (!backend) {
            err << "bladeband: cannot open a window: " << why << "\n"
                << "bladeband: run with --headless to play without a display\n";
            return 1;
        }
    }

    engine::WorldDef def;
    fs::path assets = findAssetsDir(args.empty() ? "bladeband" : args[0]);
    def.resourceRoot = assets / "resources";
    def.seed =
        o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    def.screenSize = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    engine::World world(def);
    world.log().setLevel(*engine::parseLogLevel(o.logLevel));

    if (!o.dataDir.empty())
        world.platform().setDataDir(o.dataDir);
    {
        std::error_code ec;
        fs::create_directories(world.platform().dataDir(), ec);
        if (ec)
            world.log().error("cannot create the data directory ", world.platform().dataDir().string(), ": ",
                              ec.message());
        else
            world.log().openFile((world.platform().dataDir() / "bladeband.log").string());
    }
    world.log().info("bladeband ", BLADEBAND_VERSION, " (", backend->name(), "), seed ", def.seed,
                     ", assets ", assets.string(), ", data ", world.platform().dataDir().string());

    // Options whose parts of the game are still to come: say so rather than ignore them quietly.
    if (o.autoplay)
        world.log().warn(
            "--autoplay: the built-in player comes with the hero's controls; the game runs without it");
    if (!o.select.empty())
        world.log().warn("--select ", o.select, ": the level-selection screens are not in this build yet");

    registerAllTypes(world);
    if (!backend->attach(world)) {
        err << "bladeband: the " << backend->name() << " back end could not start\n";
        return 1;
    }

    InputScript script;
    if (!o.inputScript.empty()) {
        try {
            script = InputScript::load(o.inputScript, world.screenSize().y);
        } catch (const std::exception& e) {
            err << "bladeband: bad input script: " << e.what() << "\n";
            return 2;
        }
    }

    auto& scenes = world.scenes();
    if (!scenes.loadBuildList()) {
        err << "bladeband: the scene build list is missing or broken (see the log)\n";
        return 1;
    }
    bool loaded = false;
    if (!o.scene.empty()) {
        int index = -1;
        auto [p, ec] = std::from_chars(o.scene.data(), o.scene.data() + o.scene.size(), index);
        bool numeric = ec == std::errc() && p == o.scene.data() + o.scene.size();
        loaded = numeric ? scenes.loadNow(index) : scenes.loadNow(o.scene);
    } else if (o.level >= 0) {
        loaded = game::startLevel(world, o.level);
    } else {
        loaded = scenes.loadNow(scenes.bootScene());
    }
    if (!loaded) {
        err << "bladeband: cannot start: the first scene did not load (see the log)\n";
        return 1;
    }

    int status = 0;
    for (int64_t frame = 1; o.frames < 0 || frame <= o.frames; ++frame) {
        if (!backend->active()) {
            backend->idle();
            --frame;
            if (world.input().quitRequested())
                break;
            world.beginFrame();
            backend->pollEvents(world);
            continue;
        }
        world.beginFrame();
        backend->pollEvents(world);
        script.feed(frame, world.input());
        world.frame(backend->frameSeconds());
        if (frame == 1)
            world.log().info("first frame shown ",
                             std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - started)
                                     .count() /
                                 1000.0,
                             " ms after start");

        for (auto& c : o.dumps)
            if (contains(c.frames, frame) && !writeSceneDump(world, frame, captureFile(c, frame)))
                status = 1;
        for (auto& c : o.screenshots) {
            if (!contains(c.frames, frame))
                continue;
            std::string why;
            if (!backend->screenshot(captureFile(c, frame), why)) {
                world.log().error("screenshot: ", why);
                status = 1;
            }
        }
        if (world.input().quitRequested() || world.platform().quitRequested())
            break;
    }
    world.shutdown();
    return status;
}

} // namespace app
