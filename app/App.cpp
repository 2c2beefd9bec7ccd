#include "app/App.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <thread>
#include <unistd.h>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/QuitSignals.h"
#include "app/Replay.h"
#include "app/ReplayGate.h"
#include "app/SceneDump.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlFileReader.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/data/PendingTableWrites.h"
#include "game/data/PlayerSettings.h"
#include "game/data/SettingsFile.h"
#include "game/data/TouchLayout.h"
#include "game/frontend/FrontendInstall.h"
#include "game/host/DesktopHost.h"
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

// The process's resident memory now, for the soak's log (0 where /proc does not tell).
static double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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
    Options& o = parsed.options;
    if (o.help) {
        out << usage();
        return 0;
    }
    if (o.version) {
        out << "bladeband " << BLADEBAND_VERSION << "\n";
        return 0;
    }

    // A window hears SIGTERM, SIGINT and SIGHUP from SDL as a quit; a headless run takes them here,
    // before any worker thread starts, so it too ends through the clean path below (a recording keeps
    // every frame played).
    std::optional<QuitSignals> signals;
    if (o.headless)
        signals.emplace();

    // A replay brings the run's start: its seed, first scene or level, screen size and input.
    Replay replay;
    const bool replaying = !o.replay.empty();
    if (replaying) {
        try {
            replay = Replay::load(o.replay);
        } catch (const std::exception& e) {
            err << "bladeband: bad replay: " << e.what() << "\n";
            return 2;
        }
        o.seed = replay.seed;
        o.scene = replay.scene;
        o.level = replay.level;
        o.select = replay.select;
        o.debugKeys = o.debugKeys || replay.debugKeys;
        o.windowWidth = static_cast<int>(replay.screen.x);
        o.windowHeight = static_cast<int>(replay.screen.y);
        if (o.frames < 0 || o.frames > static_cast<int64_t>(replay.deltas.size()))
            o.frames = static_cast<int64_t>(replay.deltas.size());
        // The replay's length ends the run: a capture past it would never be made.
        for (auto* list : {&o.screenshots, &o.dumps})
            for (auto& c : *list)
                if (std::string why = framesPastTheEnd(c, o.frames, "the replay " + o.replay + " holds");
                    !why.empty()) {
                    err << "bladeband: " << why << "\n" << usage();
                    return 2;
                }
    }

    // Headless, the back end comes first. A window's opening is most of a windowed start, so the
    // window is opened below while another thread loads the first scene.
    std::unique_ptr<engine::Backend> backend;
    if (o.headless)
        backend = makeHeadlessBackend(o);

    engine::WorldDef def;
#if defined(__ANDROID__)
    // The APK's assets folder holds resources/ and fonts/; relative paths name files inside it.
    fs::path assets;
#else
    fs::path assets = findAssetsDir(args.empty() ? "bladeband" : args[0]);
#endif
    def.resourceRoot = assets / "resources";
    def.seed =
        o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    def.screenSize = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    engine::World world(def);
    world.log().setLevel(*engine::parseLogLevel(o.logLevel));
    // A run that draws reads assets through SDL, as the phone does. A headless run that draws
    // nothing reads the same files plainly and never loads SDL (nor the ninety shared objects it
    // and its companions bring: the largest share of a short bout's start).
    if (!backend || !backend->headless() || !o.screenshots.empty())
        engine::installSdlFileReader(world);

    if (!o.dataDir.empty())
        world.platform().setDataDir(o.dataDir);
    else if (fs::path device = backend ? backend->deviceDataDir() : windowDeviceDataDir(); !device.empty())
        world.platform().setDataDir(device);
    {
        std::error_code ec;
        fs::create_directories(world.platform().dataDir(), ec);
        if (ec)
            world.log().error("cannot create the data directory ", world.platform().dataDir().string(), ": ",
                              ec.message());
        else
            world.log().openFile((world.platform().dataDir() / "bladeband.log").string());
    }
    world.log().info("bladeband ", BLADEBAND_VERSION, " (", backend ? backend->name() : "sdl", "), seed ",
                     def.seed, ", assets ", assets.string(), ", data ", world.platform().dataDir().string());

    // Options whose parts of the game are still to come: say so rather than ignore them quietly.

    game::registerAllTypes(world);
    // The player's settings and bindings, kept in the data directory; the test keys only on request.
    game::GameSetting::debugKeys = o.debugKeys;
    const game::SettingsFile::Values settings = game::SettingsFile::Read(world);
    game::PlayerSettings::Load(world, settings);
    game::KeyBindings::Load(world, settings);
    game::TouchLayout::Load(world, settings);
    // Off Android the desktop stands in for the host activity ("exit" quits, "moreGame" is logged).
    if (!world.platform().isAndroid())
        game::DesktopHost::of(world);

    // The first scene: its build list read, then the scene (or the level's fight) built and
    // activated. Returns why it could not, or nothing.
    auto loadFirstScene = [&world, &o]() -> std::string {
        auto& scenes = world.scenes();
        if (!scenes.loadBuildList())
            return "the scene build list is missing or broken (see the log)";
        // A run that must play the same each time changes scenes on frames that do not hang on how
        // fast this machine reads them: headless frames take microseconds, and a recording or a
        // replay must switch on the same frame as the run it repeats.
        scenes.setWaitForLoads(o.headless || !o.replay.empty() || !o.record.empty());
        if (!o.select.empty())
            game::chooseSelectionScreen(world, o.select);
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
        return loaded ? "" : "cannot start: the first scene did not load (see the log)";
    };
    std::string notLoaded;
    if (backend) {
        if (!backend->attach(world)) {
            err << "bladeband: the " << backend->name() << " back end could not start\n";
            return 1;
        }
        notLoaded = loadFirstScene();
    } else {
        // The window opens on this thread (its renderer must live here) while the loader builds the
        // world's first scene and its pictures decode on the workers. The world is the loader's alone
        // until it is joined, below; the back end touches it only from attach() on.
        prefetchWindowWorld(world);
        std::string why;
        {
            std::jthread loader([&] {
                try {
                    notLoaded = loadFirstScene();
                } catch (const std::exception& e) { // nothing may escape a thread
                    notLoaded = std::string("cannot start: ") + e.what();
                }
            });
            backend = makeWindowBackend(o, why);
        }
        if (!backend) {
            err << "bladeband: cannot open a window: " << why << "\n"
                << "bladeband: run with --headless to play without a display\n";
            return 1;
        }
        if (!backend->attach(world)) {
            err << "bladeband: the " << backend->name() << " back end could not start\n";
            return 1;
        }
    }
    if (!notLoaded.empty()) {
        err << "bladeband: " << notLoaded << "\n";
        return 1;
    }
    // Headless with no picture asked for, nobody sees a frame: none is drawn (a third of a bout's
    // work was laying out and recording geometry nobody read). The play is the same either way.
    if (o.headless && o.screenshots.empty())
        engine::RenderSystem::of(world).setDrawing(false);

    InputScript script;
    if (replaying)
        script = InputScript::fromEvents(std::move(replay.events));
    if (!o.inputScript.empty()) {
        try {
            script = InputScript::load(o.inputScript, world.screenSize().y);
        } catch (const std::exception& e) {
            err << "bladeband: bad input script: " << e.what() << "\n";
            return 2;
        }
    }

    // Every input change passes the recorder (to be written down) or, in a replay, the gate that lets
    // only the recorded input through.
    InputRecorder recorder;
    ReplayGate gate;
    Replay recording;
    if (!o.record.empty()) {
        recording.seed = def.seed;
        recording.scene = o.scene;
        recording.level = o.level;
        recording.select = o.select;
        recording.debugKeys = o.debugKeys;
        recording.screen = world.screenSize();
        // Written once now, so a path that cannot be written is found before the run, not after it.
        try {
            recording.save(o.record);
        } catch (const std::exception& e) {
            err << "bladeband: cannot write the replay " << o.record << ": " << e.what() << "\n";
            return 1;
        }
        world.input().setFilter(&recorder);
    } else if (replaying) {
        if (world.screenSize() != replay.screen)
            world.log().warn("replay: recorded on a ", replay.screen.x, "x", replay.screen.y,
                             " screen, playing on ", world.screenSize().x, "x", world.screenSize().y,
                             "; it may not play the same");
        world.input().setFilter(&gate);
    }

    // The built-in player. Started on a level it plays that level bout after bout, restarting from the
    // result panel; started from the menu it walks the front end too and goes on after a win.
    std::unique_ptr<game::AutoPlayer> autoplayer;
    if (o.autoplay) {
        autoplayer = std::make_unique<game::AutoPlayer>(def.seed,
                                                        o.level >= 0 ? game::AutoPlayer::AfterBout::Restart
                                                                     : game::AutoPlayer::AfterBout::Continue);
        autoplayer->onBout = [&world, player = autoplayer.get()](const game::AutoPlayer::Bout& b) {
            world.log().info("autoplay: bout ", player->bouts(), " level ", b.level, " ",
                             b.won ? "won" : "lost", " in ", b.seconds, " s,", " heroHP ", b.heroHP,
                             " bossHP ", b.bossHP, " grade ", b.grade.empty() ? "-" : b.grade, " combo ",
                             b.longestCombo, " rss ", residentMiB(), " MiB");
        };
    }

    int status = 0;
    int64_t played = 0; // the last frame that ran
    for (int64_t frame = 1; o.frames < 0 || frame <= o.frames; ++frame) {
        recorder.setFrame(frame);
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
        gate.setOpen(true);
        script.feed(frame, world.input());
        gate.setOpen(false);
        if (autoplayer) {
            autoplayer->drive(world);
            if (o.bouts > 0 && autoplayer->bouts() >= o.bouts)
                break;
        }
        float delta = backend->frameSeconds();
        if (replaying)
            delta = replay.deltas[static_cast<size_t>(frame - 1)];
        if (!o.record.empty())
            recording.deltas.push_back(delta);
        world.frame(delta);
        played = frame;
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
        // A look for a quit signal is a system call, and in the sandboxes the game runs in it cost as
        // much as a whole headless frame: one look in 16 frames answers within a quarter of a second
        // of play, well under a millisecond of a headless run.
        constexpr int64_t kSignalLookFrames = 16;
        if (int signal = signals && frame % kSignalLookFrames == 0 ? signals->take() : 0) {
            world.log().info("quitting on ", QuitSignals::name(signal), " after frame ", frame);
            break;
        }
    }
    world.input().setFilter(nullptr);
    // A run that ended before a capture's frame (a quit, the last bout, a signal) could not make it.
    // Said, not failed: dumps asked for at many frames watch a run until whenever it is quit.
    for (auto* list : {&o.screenshots, &o.dumps})
        for (auto& c : *list)
            if (std::string why = framesPastTheEnd(c, played, "the run played before it ended"); !why.empty())
                world.log().warn(why, "; not written");
    if (!o.record.empty()) {
        recording.events = std::move(recorder.events());
        try {
            recording.save(o.record);
            world.log().info("recorded ", recording.deltas.size(), " frames and ", recording.events.size(),
                             " input events to ", o.record);
        } catch (const std::exception& e) {
            world.log().error("cannot write the replay ", o.record, ": ", e.what());
            status = 1;
        }
    }
    world.shutdown();
    // Table changes another game's lock kept back get one last chance, with a wait (no frame to hold up).
    game::PendingTableWrites::flushAtExit(world);
    return status;
}

} // namespace app
