// Replays: a recorded run played back repeats it exactly, by its own seed, start, frame times and
// input; a damaged replay is refused with the place it breaks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    ASSERT_EQ(run("--level 0 --autoplay --bouts 1 --seed 11 --record " + file("bout.json") +
                  " --dump-scene " + file("live.json") + " --at-frame 300,700,1100"),
              0);
    Replay r = Replay::load(file("bout.json"));
    EXPECT_EQ(r.level, 0);
    EXPECT_GT(r.events.size(), 50u) << "the player pressed keys";
    ASSERT_GT(r.deltas.size(), 1100u) << "the bout ended before the last dump";
    ASSERT_EQ(run("--replay " + file("bout.json") + " --dump-scene " + file("again.json") +
                  " --at-frame 300,700,1100"),
              0);
    for (const char* at : {"-300", "-700", "-1100"}) {
        std::string live = slurp(dir / ("live" + std::string(at) + ".json"));
        ASSERT_FALSE(live.empty()) << at;
        EXPECT_EQ(slurp(dir / ("again" + std::string(at) + ".json")), live) << "frame " << at + 1;
    }
    EXPECT_NE(slurp(dir / "live-300.json"), slurp(dir / "live-700.json"));
}

// A run with the developer's test keys replays with them: the replay says so, and the test key R
// hurts the hero again without --debug-keys on the replay's command line. A run without them writes
// no such mark.
TEST_F(ReplayRunTest, ARunWithTheTestKeysReplaysWithThem) {
    std::ofstream(dir / "hurt.json") << R"([{"frame": 150, "type": "key", "key": "R", "frames": 1}])";
    ASSERT_EQ(run("--level 0 --seed 5 --frames 200 --debug-keys --input-script " + file("hurt.json") +
                  " --record " + file("keys.json") + " --dump-scene " + file("live.json") +
                  " --at-frame 180"),
              0);
    EXPECT_TRUE(Replay::load(file("keys.json")).debugKeys);
    ASSERT_EQ(
        run("--replay " + file("keys.json") + " --dump-scene " + file("again.json") + " --at-frame 180"), 0);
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
        const char* message;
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
    };
    for (const Case& c : cases) {
        try {
            Replay::parse(c.text, "r.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n" << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("r.json", 0), 0u) << e.what();
        }
    }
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
