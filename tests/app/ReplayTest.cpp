// Replays: a recorded run played back repeats it exactly, by its own seed, start, frame times and
// input; a damaged replay is refused with the place it breaks.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/ReplayGate.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bladeband-replay-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game with a fresh data folder; returns its exit status.
    int run(const std::string& args) {
        fs::path data = dir / ("data" + std::to_string(++runs));
        std::string cmd = std::string(BLADEBAND_BINARY) + " --headless --log-level warning --data-dir " +
                          data.string() + " " + args + " >/dev/null 2>>" + (dir / "log").string();
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
    int runs = 0;
};

// A driven run of the animation example: keys that run, attack and change style, a touch that comes
// and goes. Its replay dumps the very same scene at the same frame, and the input mattered (a run
// without it dumps another scene).
TEST_F(ReplayRunTest, AReplayDumpsTheSameSceneAsTheRecordedRun) {
    std::ofstream(dir / "drive.json") << R"([
        {"frame": 5, "type": "key", "key": "Right", "frames": 40},
        {"frame": 20, "type": "key", "key": "Space", "frames": 2},
        {"frame": 50, "type": "key", "key": "Up", "frames": 3},
        {"frame": 60, "type": "key", "key": "Left", "frames": 30},
        {"frame": 70, "type": "pointerDown", "pointer": 1, "x": 200, "y": 600},
        {"frame": 75, "type": "pointerMove", "pointer": 1, "x": 260, "y": 590},
        {"frame": 80, "type": "pointerUp", "pointer": 1, "x": 260, "y": 590},
        {"frame": 85, "type": "key", "key": "Space", "frames": 2}])";
    ASSERT_EQ(run("--scene example_anim --seed 7 --frames 120 --input-script " + file("drive.json") +
                  " --record " + file("rec.json") + " --dump-scene " + file("live.json") + " --at-frame 100"),
              0);
    ASSERT_EQ(run("--replay " + file("rec.json") + " --dump-scene " + file("again.json") + " --at-frame 100"),
              0);
    ASSERT_EQ(run("--scene example_anim --seed 7 --frames 120 --dump-scene " + file("idle.json") +
                  " --at-frame 100"),
              0);
    std::string live = slurp(dir / "live.json");
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(slurp(dir / "again.json"), live);
    EXPECT_NE(slurp(dir / "idle.json"), live) << "the recorded input changed nothing";

    Replay r = Replay::load(file("rec.json"));
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(r.scene, "example_anim");
    EXPECT_EQ(r.deltas.size(), 120u);
    EXPECT_EQ(r.events.size(), 13u) << "8 scripted entries, 5 of them a press and a release";
}

// The recorded frame times are what a replay plays, not the machine's: a replay whose times were
// changed (as a window's would be) repeats itself, and differs from the even 1/60 s run.
TEST_F(ReplayRunTest, AReplayPlaysItsRecordedFrameTimes) {
    ASSERT_EQ(run("--scene example_physics --seed 3 --frames 90 --record " + file("rec.json") +
                  " --dump-scene " + file("even.json") + " --at-frame 90"),
              0);
    Replay r = Replay::load(file("rec.json"));
    for (size_t i = 0; i < r.deltas.size(); ++i)
        r.deltas[i] = i % 3 == 0 ? 0.031f : 0.009f; // an uneven window, about as fast on average
    r.save(file("uneven.json"));
    ASSERT_EQ(run("--replay " + file("uneven.json") + " --dump-scene " + file("a.json") + " --at-frame 90"),
              0);
    ASSERT_EQ(run("--replay " + file("uneven.json") + " --dump-scene " + file("b.json") + " --at-frame 90"),
              0);
    EXPECT_FALSE(slurp(dir / "a.json").empty());
    EXPECT_EQ(slurp(dir / "a.json"), slurp(dir / "b.json"));
    EXPECT_NE(slurp(dir / "a.json"), slurp(dir / "even.json"));
}

// A whole bout played by the built-in player, recorded and replayed without it: the fight is the same
// mid-bout and at its result, down to every field of every component.
TEST_F(ReplayRunTest, AnAutoplayedBoutReplaysToTheSameResult) {
    // A first run tells how long this bout lasts, so the dumps below fall a quarter in, halfway and
    // just before its result whatever the fight's balance makes of it.
    ASSERT_EQ(run("--level 0 --autoplay --bouts 1 --seed 11 --record " + file("first.json")), 0);
    const size_t length = Replay::load(file("first.json")).deltas.size();
    ASSERT_GT(length, 400u) << "the bout is too short to look into";
    const std::string at[] = {std::to_string(length / 4), std::to_string(length / 2),
                              std::to_string(length - 5)};
    const std::string frames = at[0] + "," + at[1] + "," + at[2];
    ASSERT_EQ(run("--level 0 --autoplay --bouts 1 --seed 11 --record " + file("bout.json") +
                  " --dump-scene " + file("live.json") + " --at-frame " + frames),
              0);
    Replay r = Replay::load(file("bout.json"));
    EXPECT_EQ(r.level, 0);
    EXPECT_GT(r.events.size(), 50u) << "the player pressed keys";
    EXPECT_EQ(r.deltas.size(), length) << "the same seed played the same bout";
    ASSERT_EQ(run("--replay " + file("bout.json") + " --dump-scene " + file("again.json") + " --at-frame " +
                  frames),
              0);
    for (const std::string& frame : at) {
        std::string live = slurp(dir / ("live-" + frame + ".json"));
        ASSERT_FALSE(live.empty()) << "frame " << frame;
        EXPECT_EQ(slurp(dir / ("again-" + frame + ".json")), live) << "frame " << frame;
    }
    EXPECT_NE(slurp(dir / ("live-" + at[0] + ".json")), slurp(dir / ("live-" + at[1] + ".json")));
}

// A headless run draws nothing unless a picture is asked for; drawing changes nothing the fight
// reads. The same autoplayed stretch of a bout, replayed without a picture and with one (every frame
// then drawn into SDL's software renderer), dumps the very same scene.
TEST_F(ReplayRunTest, ABoutPlaysTheSameWhetherItsFramesAreDrawnOrNot) {
    ASSERT_EQ(run("--level 0 --autoplay --seed 11 --frames 400 --record " + file("bout.json")), 0);
    ASSERT_EQ(run("--replay " + file("bout.json") + " --dump-scene " + file("undrawn.json") +
                  " --at-frame 200,399"),
              0);
    ASSERT_EQ(run("--replay " + file("bout.json") + " --dump-scene " + file("drawn.json") +
                  " --at-frame 200,399 --screenshot " + file("shot.png") + " --at-frame 399"),
              0);
    EXPECT_TRUE(fs::exists(dir / "shot.png")) << "the drawn replay drew";
    for (const char* frame : {"200", "399"}) {
        std::string undrawn = slurp(dir / ("undrawn-" + std::string(frame) + ".json"));
        ASSERT_FALSE(undrawn.empty()) << "frame " << frame;
        EXPECT_EQ(slurp(dir / ("drawn-" + std::string(frame) + ".json")), undrawn) << "frame " << frame;
    }
    EXPECT_NE(slurp(dir / "undrawn-200.json"), slurp(dir / "undrawn-399.json"));
}

// A run with the developer's test keys replays with them: the replay says so, and the test key R
// hurts the hero again without --debug-keys on the replay's command line. A run without them writes
// no such mark.
TEST_F(ReplayRunTest, ARunWithTheTestKeysReplaysWithThem) {
    // R during the opening, before the boss can reach the hero: the only blow by frame 40.
    std::ofstream(dir / "hurt.json") << R"([{"frame": 10, "type": "key", "key": "R", "frames": 1}])";
    ASSERT_EQ(run("--level 0 --seed 5 --frames 60 --debug-keys --input-script " + file("hurt.json") +
                  " --record " + file("keys.json") + " --dump-scene " + file("live.json") + " --at-frame 40"),
              0);
    EXPECT_TRUE(Replay::load(file("keys.json")).debugKeys);
    ASSERT_EQ(run("--replay " + file("keys.json") + " --dump-scene " + file("again.json") + " --at-frame 40"),
              0);
    std::string live = slurp(dir / "live.json");
    EXPECT_NE(live.find("450/500"), std::string::npos) << "R hurt the hero in the recorded run";
    EXPECT_EQ(slurp(dir / "again.json"), live);

    ASSERT_EQ(run("--level 0 --seed 5 --frames 20 --record " + file("plain.json")), 0);
    EXPECT_FALSE(Replay::load(file("plain.json")).debugKeys);
    EXPECT_EQ(slurp(dir / "plain.json").find("debugKeys"), std::string::npos);
}

TEST_F(ReplayRunTest, ABrokenReplayExitsTwoAndAnUnwritableRecordingOne) {
    std::ofstream(dir / "bad.json") << R"({"bladeband replay": 1, "seed": "x"})";
    EXPECT_EQ(run("--replay " + file("bad.json")), 2);
    EXPECT_EQ(run("--replay " + file("missing.json")), 2);
    std::ofstream(dir / "plain") << "a file, not a folder";
    EXPECT_EQ(run("--frames 3 --record " + (dir / "plain" / "r.json").string()), 1)
        << "a recording that cannot be written is refused before the run";
}

// A hostile replay is refused before the run: status 2 and one error that names the file, with no
// crash (the deep one once overflowed the stack quoting its bad entry) and no gigabyte read (/dev/zero
// once ended in "std::bad_alloc", naming nothing).
TEST_F(ReplayRunTest, HostileReplaysGiveOneErrorNamingTheFile) {
    std::ofstream(dir / "deep.json") << std::string(100000, '[') << std::string(100000, ']');
    std::ofstream(dir / "deep-object.json")
        << R"({"bladeband replay": 1, "seed": "1", "screen": [1280, 720], "deltas": )"
        << std::string(100000, '[') << std::string(100000, ']') << "}";
    // One byte past the limit, sparse: the test writes next to nothing.
    std::ofstream(dir / "huge.json") << "{";
    fs::resize_file(dir / "huge.json", Replay::kLimits.maxBytes + 1);
    struct Case {
        std::string file;   // as given to --replay
        std::string named;  // what the error must name
        const char* reason; // and why
    } cases[] = {
        {file("deep.json"), file("deep.json"), "nests deeper than"},
        {file("deep-object.json"), file("deep-object.json"), "nests deeper than"},
        {file("huge.json"), file("huge.json"), "larger than"},
        {"/dev/zero", "/dev/zero", "larger than"},
        {"''", "--replay", "needs a value, not an empty one"},
    };
    for (const Case& c : cases) {
        fs::path err = dir / "err.txt";
        std::string cmd = std::string(BLADEBAND_BINARY) + " --headless --log-level warning --data-dir " +
                          (dir / "data").string() + " --replay " + c.file + " >/dev/null 2>" + err.string();
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.file << " did not exit (a crash?)";
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.file;
        std::istringstream lines(slurp(err));
        std::vector<std::string> errors;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("bladeband:", 0) == 0 || line.find("[error]") != std::string::npos)
                errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << c.file << "\n" << slurp(err);
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 2000u) << "an error that quotes the file";
    }
}

// SIGTERM, SIGINT or SIGHUP to a headless run ends it by the clean path: the recording holds every
// frame played, up to the one the signal came in, and the run exits 0.
TEST_F(ReplayRunTest, AHeadlessRecordingEndedByASignalKeepsEveryFramePlayed) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        fs::path record = dir / ("signalled-" + std::to_string(signal) + ".json");
        fs::path log = dir / ("signalled-" + std::to_string(signal) + ".log");
        fs::path data = dir / ("signalled-data-" + std::to_string(signal));
        // Through the shell, which execs the game in its place (same process, so the signal reaches
        // it): the game's command may start with an emulator, as it does for a cross build.
        const std::string command = std::string("exec ") + BLADEBAND_BINARY +
                                    " --headless --autoplay --level 0 --seed 3 --data-dir '" + data.string() +
                                    "' --record '" + record.string() + "'";
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::freopen(log.c_str(), "w", stderr);
            ::freopen("/dev/null", "w", stdout);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A run that plays on for ever must not outlive a failed check.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                if (pid > 0) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
            }
        } reaper{child};
        // The game's own word that it is playing: the first bout's end in its log file (two minutes at
        // most: an emulated processor is an order of magnitude slower).
        bool played = false;
        for (int waited = 0; waited < 2400 && !played; ++waited) {
            played = slurp(data / "bladeband.log").find("autoplay: bout 1 ") != std::string::npos;
            if (!played)
                ::usleep(50'000);
        }
        ASSERT_TRUE(played) << "no bout finished within two minutes";
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " killed the run";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::string said = slurp(log);
        auto at = said.find(" after frame ");
        ASSERT_NE(at, std::string::npos) << said;
        int64_t lastFrame = std::stoll(said.substr(at + 13));
        Replay r = Replay::load(record.string());
        EXPECT_EQ(static_cast<int64_t>(r.deltas.size()), lastFrame) << "signal " << signal;
        EXPECT_GT(lastFrame, 60 * 10) << "a bout takes more than ten seconds";
        EXPECT_FALSE(r.events.empty()) << "the built-in player's input is recorded";
    }
}

// Every kind of input comes back bit for bit through the file, in order, fractions of a pixel
// included.
TEST(ReplayTest, TextRoundTripsEveryKindOfInput) {
    using engine::InputEvent;
    Replay r;
    r.seed = 18446744073709551615ull; // the largest seed survives (it is written as a string)
    r.level = 3;
    r.select = "list";
    r.screen = {1920, 1080};
    r.deltas = {1.0f / 60, 0.0333333f, 0.0071234567f};
    auto ev = [](int64_t frame, InputEvent::Type t, engine::Key k, int pointer, engine::Vec2 p) {
        TimedInput in;
        in.frame = frame;
        in.event.type = t;
        in.event.key = k;
        in.event.pointer = pointer;
        in.event.position = p;
        return in;
    };
    r.events = {ev(1, InputEvent::Type::KeyDown, engine::Key::J, 0, {}),
                ev(1, InputEvent::Type::PointerDown, engine::Key::Unknown, 2, {100.37f, 719.999f}),
                ev(2, InputEvent::Type::PointerMove, engine::Key::Unknown, 2, {0.1f, 1e-3f}),
                ev(2, InputEvent::Type::PointerUp, engine::Key::Unknown, 2, {-3.25f, 4000.5f}),
                ev(3, InputEvent::Type::KeyUp, engine::Key::J, 0, {}),
                ev(3, InputEvent::Type::Quit, engine::Key::Unknown, 0, {})};
    TimedInput release;
    release.frame = 2;
    release.releaseAll = true;
    r.events.insert(r.events.begin() + 3, release);

    Replay back = Replay::parse(r.toText(), "inline");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.math, Replay::runningMath());
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.select, "list");
    EXPECT_EQ(back.screen, r.screen);
    EXPECT_EQ(back.deltas, r.deltas);
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        const TimedInput &a = r.events[i], &b = back.events[i];
        EXPECT_EQ(b.frame, a.frame) << i;
        EXPECT_EQ(b.releaseAll, a.releaseAll) << i;
        if (a.releaseAll)
            continue;
        EXPECT_EQ(b.event.type, a.event.type) << i;
        EXPECT_EQ(b.event.key, a.event.key) << i;
        EXPECT_EQ(b.event.pointer, a.event.pointer) << i;
        EXPECT_EQ(b.event.position, a.event.position) << i; // exact, not near
    }
}

TEST(ReplayTest, DamagedReplaysNameWhatIsWrong) {
    const std::string head = R"("bladeband replay": 1, "seed": "5", "screen": [1280, 720])";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"not json", "not JSON"},
        {"[1, 2]", "a JSON object"},
        {R"({"seed": "5"})", "needs \"bladeband replay\""},
        {R"({"bladeband replay": 2})", "another version"},
        {R"({"bladeband replay": 1, "seed": 5, "screen": [1, 1], "deltas": [], "events": []})", "\"seed\""},
        {R"({"bladeband replay": 1, "seed": "-1", "screen": [1, 1], "deltas": [], "events": []})",
         "\"seed\""},
        {"{" + head + R"(, "events": []})", "needs \"deltas\""},
        {"{" + head + R"(, "deltas": [0.1, -0.1], "events": []})", "delta 1"},
        {"{" + head + R"(, "deltas": [5], "events": []})", "out of range"},
        {"{" + head + R"(, "deltas": [0.1, "x"], "events": []})", "expected a number"},
        {R"({"bladeband replay": 1, "seed": "5", "screen": [0, 720], "deltas": [], "events": []})", "screen"},
        {R"({"bladeband replay": 1, "seed": "5", "screen": [1280], "deltas": [], "events": []})", "screen"},
        {"{" + head + R"(, "deltas": [], "events": [[0, "quit"]]})", "event 0: frame 0"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "quit"], [1.5, "quit"]]})", "event 1: the frame"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "wiggle"]]})", "unknown type \"wiggle\""},
        {"{" + head + R"(, "deltas": [], "events": [[1, "keyDown", "Banana"]]})", "unknown key"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "keyDown"]]})", "takes 3 entries"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "pointerDown", -1, 0, 0]]})", "the pointer"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "pointerDown", 1, 1e300, 0]]})", "out of range"},
        {"{" + head + R"(, "deltas": [], "events": [[1, "pointerUp", 1, 0, null]]})", "expected a number"},
        {"{" + head + R"(, "deltas": [], "events": [{"frame": 1}]})", "[frame, type"},
        {"{" + head + R"(, "level": "two", "deltas": [], "events": []})", "\"level\""},
        // The level and the screen obey --level's and --window's limits.
        {"{" + head + R"(, "level": 6, "deltas": [], "events": []})",
         "\"level\" must be a whole number from -1"},
        {"{" + head + R"(, "level": 2147483647, "deltas": [], "events": []})", "\"level\""},
        {R"({"bladeband replay": 1, "seed": "5", "screen": [159, 720], "deltas": [], "events": []})",
         "screen width: a whole number of pixels from 160"},
        {R"({"bladeband replay": 1, "seed": "5", "screen": [1280, 16385], "deltas": [], "events": []})",
         "screen height"},
        {R"({"bladeband replay": 1, "seed": "5", "screen": [1280.5, 720], "deltas": [], "events": []})",
         "screen width"},
        // A bad entry is described, never quoted: a long one would flood the message.
        {R"({"bladeband replay": [")" + std::string(5000, 'x') + R"("]})", "another version (an array"},
        // Another C library's sines: the fight would drift, so the file is refused, naming both.
        {"{" + head + R"(, "math": "elsewhere", "deltas": [], "events": []})",
         "recorded with elsewhere's math functions, and this game runs on " + Replay::runningMath()},
        {"{" + head + R"(, "math": 1, "deltas": [], "events": []})", "\"math\" must be a string"},
    };
    for (const Case& c : cases) {
        try {
            Replay::parse(c.text, "r.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n" << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("r.json", 0), 0u) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 300u) << e.what();
        }
    }
}

// Replays made before the header named its math library were all made on the desktop.
TEST(ReplayTest, AReplayThatNamesNoMathLibraryIsTheDesktops) {
    if (Replay::runningMath() != "glibc")
        GTEST_SKIP() << "a desktop replay is refused here, as it should be";
    Replay r = Replay::parse(R"({"bladeband replay": 1, "seed": "5", "screen": [1280, 720], "deltas": [0.1],
                                 "events": []})",
                             "old.json");
    EXPECT_EQ(r.math, "glibc");
    EXPECT_EQ(r.deltas.size(), 1u);
}

// While a replay plays only its own input gets through; the recorder writes down what lands, by frame.
TEST(ReplayTest, TheGateHoldsBackAPersonAndTheRecorderNotesWhatLands) {
    using engine::InputEvent;
    engine::Input in;
    ReplayGate gate;
    in.setFilter(&gate);
    in.handle({InputEvent::Type::KeyDown, engine::Key::J});
    EXPECT_FALSE(in.getKey(engine::Key::J)) << "a person's key during a replay";
    gate.setOpen(true);
    in.handle({InputEvent::Type::KeyDown, engine::Key::K});
    gate.setOpen(false);
    EXPECT_TRUE(in.getKey(engine::Key::K));
    in.releaseAll();
    EXPECT_TRUE(in.getKey(engine::Key::K)) << "losing focus during a replay lets go of nothing";
    in.handle({InputEvent::Type::Quit});
    EXPECT_TRUE(in.quitRequested()) << "the window still closes";

    engine::Input live;
    InputRecorder rec;
    live.setFilter(&rec);
    rec.setFrame(4);
    live.handle({InputEvent::Type::KeyDown, engine::Key::J});
    rec.setFrame(9);
    live.releaseAll();
    EXPECT_TRUE(live.getKeyUp(engine::Key::J));
    ASSERT_EQ(rec.events().size(), 2u);
    EXPECT_EQ(rec.events()[0].frame, 4);
    EXPECT_EQ(rec.events()[0].event.key, engine::Key::J);
    EXPECT_EQ(rec.events()[1].frame, 9);
    EXPECT_TRUE(rec.events()[1].releaseAll);
}

TEST(ReplayTest, AReplayCannotBeMixedWithAnotherStartOrInput) {
    for (auto extra : {std::vector<std::string>{"--record", "b.json"},
                       {"--scene", "menu"},
                       {"--level", "1"},
                       {"--seed", "4"},
                       {"--input-script", "s.json"},
                       {"--autoplay"},
                       {"--select", "disc"}}) {
        std::vector<std::string> args = {"--replay", "a.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = parseCommandLine(args);
        EXPECT_NE(r.error.find("cannot be used with it"), std::string::npos) << extra[0] << ": " << r.error;
        EXPECT_NE(r.error.find(extra[0]), std::string::npos) << r.error;
    }
    auto ok =
        parseCommandLine({"--replay", "a.json", "--headless", "--dump-scene", "d.json", "--at-frame", "5"});
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.replay, "a.json");
}

} // namespace
