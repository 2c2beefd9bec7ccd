/*
 * Checks the command line, the input script and the started program, from parsing in-process up to
 * whole headless runs. The parse tests read the error or the options parseCommandLine returns; the
 * script tests expect an engine::LoadError or feed events into an engine::Input frame by frame.
 * The BinaryTest cases share a fixture folder, pass it as the data folder, start the binary
 * through the shell and judge it by exit status, log text and dumped scenes. There 0 is a normal
 * end, 1 a scene that does not exist, and 2 bad usage or a bad script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/resources/Json.h"

using namespace app;

namespace {

// args leaves out the program's name, which only runMain's list carries. message is a fragment
// that must occur in the error, so the wording around it may change freely.
struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup and then shows a failing parameter
// as its options instead of raw bytes. It has to stay in the namespace of BadLine for that.
void PrintTo(const BadLine& b, std::ostream* os) {
    for (auto& a : b.args)
        *os << a << " ";
}

class CommandLineErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrorTest, IsRejectedWithAClearMessage) {
    auto r = parseCommandLine(GetParam().args);
    // A line that parsed without complaint fails here too: its error is empty and contains none of
    // the fragments.
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// --at-frame belongs to the capture named before it, so neither is accepted alone. In the last
// entry --frames comes after the capture, so the bound can only be checked once the whole line is
// read. 2147483648 is one more than a 32-bit int holds and still has to give the range message.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(
        BadLine{{"--bogus"}, "unknown option \"--bogus\""}, BadLine{{"--frames"}, "--frames needs a value"},
        BadLine{{"--frames", "ten"}, "whole number"},
        BadLine{{"--frames", "-5"}, "whole number of frames, not \"-5\""},
        BadLine{{"--seed", "1.5"}, "--seed needs"}, BadLine{{"--level", "x"}, "--level needs"},
        BadLine{{"--window", "1280"}, "like 1280x720"}, BadLine{{"--window", "10x10"}, "like 1280x720"},
        BadLine{{"--select", "wheel"}, "disc or list"}, BadLine{{"--log-level", "loud"}, "debug, info"},
        BadLine{{"--at-frame", "3"}, "must follow"},
        BadLine{{"--screenshot", "a.png"}, "no --at-frame given for a.png"},
        BadLine{{"--dump-scene", "d.json", "--at-frame", "0"}, "frame numbers from 1"},
        BadLine{{"--scene", "fight", "--level", "2"}, "cannot be used together"},
        // The shipped levels are 0 to 5: one past the end, one before it and the int's end (which once
        // overflowed finding its boss) are all refused.
        BadLine{{"--level", "6"}, "from 0 to 5, not \"6\""}, BadLine{{"--level", "-1"}, "from 0 to 5"},
        BadLine{{"--level", "2147483647"}, "from 0 to 5"}, BadLine{{"--level", "2147483648"}, "from 0 to 5"},
        // Asked for and never done: an empty file name, or a capture after the run has ended.
        BadLine{{"--record", ""}, "--record needs a value, not an empty one"},
        BadLine{{"--replay", ""}, "--replay needs a value, not an empty one"},
        BadLine{{"--input-script", ""}, "--input-script needs a value, not an empty one"},
        BadLine{{"--screenshot", "", "--at-frame", "3"}, "--screenshot needs a value"},
        BadLine{{"--frames", "100", "--dump-scene", "d.json", "--at-frame", "50,101"},
                "d.json is asked for at frame 101, past the 100 frames --frames plays"},
        BadLine{{"--screenshot", "s.png", "--at-frame", "11", "--frames", "10"},
                "s.png is asked for at frame 11"}));

// --level's range is the levels the game ships: one row each in the level table, one boss template
// each in the fight. A level added to the data without the range (or the other way) fails here.
TEST(CommandLineTest, TheLevelRangeIsTheShippedLevels) {
    const std::filesystem::path res = std::filesystem::path(BLADEBAND_ASSETS_DIR) / "resources";
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file((res / "xml" / "LevelLock.xml").c_str()));
    // Levels count from 0, hence the + 1: a last level of 5 means six Info rows directly under the
    // root element.
    EXPECT_EQ(table.document_element().select_nodes("Info").size(), static_cast<size_t>(kLastLevel + 1));
    // Searches the scene depth first for the key bossTemplates, wherever it is nested, and returns
    // the size of the first non-empty one. 0 doubles as "not found in this branch", so the search
    // goes on past it, and a scene without the key ends as 0 and fails the comparison. The
    // std::function type lets the lambda call itself through the captured reference, which auto
    // would not allow here.
    std::function<size_t(const engine::Value&)> templates = [&](const engine::Value& v) -> size_t {
        if (v.isArray())
            for (const engine::Value& e : v.asArray())
                if (size_t n = templates(e))
                    return n;
        if (v.isObject())
            for (const auto& [key, e] : v.asObject())
                if (size_t n = key == "bossTemplates" ? e.size() : templates(e))
                    return n;
        return 0;
    };
    EXPECT_EQ(templates(engine::readJsonFile(res / "Scenes" / "fight.json")),
              static_cast<size_t>(kLastLevel + 1));
}

// The last frame a run plays is still a frame a capture may ask for.
TEST(CommandLineTest, ACaptureAtTheLastFrameIsKept) {
    // Frames count from 1, so 1 and 100 are the two ends of what --frames 100 allows; the error
    // table covers 101.
    auto r = parseCommandLine({"--frames", "100", "--dump-scene", "d.json", "--at-frame", "1,100"});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(parseCommandLine({"--level", "5"}).error.empty());
    EXPECT_TRUE(parseCommandLine({"--level", "0"}).error.empty());
}

TEST(CommandLineTest, GoodOptionsAreRead) {
    // Each --at-frame must attach to the capture just before it: 10,20 goes to d.json and 5 to
    // s.png. A parser that kept one shared frame list would fail the two frame checks below.
    auto r = parseCommandLine({"--headless", "--frames",     "600",    "--seed",     "42",    "--window",
                               "800x600",    "--dump-scene", "d.json", "--at-frame", "10,20", "--screenshot",
                               "s.png",      "--at-frame",   "5",      "--level",    "3",     "--log-level",
                               "debug",      "--select",     "list"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    // The size is asserted, not just expected, because the next line indexes the element.
    ASSERT_EQ(o.dumps.size(), 1u);
    EXPECT_EQ(o.dumps[0].frames, (std::vector<int64_t>{10, 20}));
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].frames, (std::vector<int64_t>{5}));
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.select, "list");
}

TEST(CommandLineTest, RunMainReportsUsageErrorsWithStatusTwo) {
    std::ostringstream out, err;
    // Unlike parseCommandLine, runMain takes the program's name as its first entry. A mistake puts
    // the usage on err with status 2, while --help is a success and writes to out.
    EXPECT_EQ(runMain({"bladeband", "--bogus"}, out, err), 2);
    EXPECT_NE(err.str().find("usage: bladeband"), std::string::npos);
    std::ostringstream out2, err2;
    EXPECT_EQ(runMain({"bladeband", "--help"}, out2, err2), 0);
    EXPECT_NE(out2.str().find("--input-script"), std::string::npos);
}

TEST(InputScriptTest, EventsAreOrderedByFrameAndPositionsFlippedToBottomLeft) {
    // The entry for frame 5 stands before the one for frame 2, so the parsed events are in frame
    // order only if parse sorts them.
    auto doc = engine::parseJson(R"([
        {"frame": 5, "type": "key", "key": "J", "frames": 3},
        {"frame": 2, "type": "pointerDown", "pointer": 1, "x": 100, "y": 20},
        {"frame": 9, "type": "back"}
    ])",
                                 "inline");
    InputScript s = InputScript::parse(doc, 720);
    // There are more events than the three entries, since one entry can stand for several: a key
    // with a hold count is both a press and a release.
    ASSERT_EQ(s.events().size(), 5u);
    EXPECT_EQ(s.events()[0].frame, 2);
    // The script measures y down from the top of the 720-pixel height passed to parse, the event
    // measures it up from the bottom: 720 - 20 = 700.
    EXPECT_EQ(s.events()[0].event.position, engine::Vec2(100, 700));

    engine::Input in;
    // beginFrame opens each frame before its events are fed, the order the per-frame queries below
    // rely on.
    for (int64_t f = 1; f <= 10; ++f) {
        in.beginFrame();
        s.feed(f, in);
        // J goes down at frame 5 with a hold of 3 frames, so it is still held at 7 and comes up at
        // 5 + 3 = 8.
        if (f == 5) {
            EXPECT_TRUE(in.getKeyDown(engine::Key::J));
        } else if (f == 7) {
            EXPECT_TRUE(in.getKey(engine::Key::J));
        } else if (f == 8) {
            EXPECT_TRUE(in.getKeyUp(engine::Key::J));
        } else if (f == 9) {
            EXPECT_TRUE(in.backPressed());
        }
    }
    // The last entry is for frame 9 and the loop ran to 10, so nothing may be left to feed.
    EXPECT_TRUE(s.finished());
}

TEST(InputScriptTest, BadEntriesNameTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The place in a message counts from 0: in the "wiggle" script the first entry is valid, so
    // the bad one is event 1. The large frames differ in kind: 9223372036854775806 still fits a
    // signed 64-bit integer, 18446744073709551615 only an unsigned one, and 1e300 neither, yet
    // each must end in the range message.
    for (auto c :
         {Case{R"([{"frame": 1}])", "event 0: needs a \"type\""},
          Case{R"([{"type": "keyDown", "key": "Banana"}])", "unknown key \"Banana\""},
          Case{R"([{"type": "keyDown", "key": "A"}, {"type": "wiggle"}])", "event 1: unknown type"},
          Case{R"({"nope": 1})", "list of events"},
          Case{R"([{"type": "back", "frame": 0}])", "frames count from 1"},
          // Frames and counts in range: a frame near 2^63 plus its hold count would overflow.
          Case{R"([{"type": "key", "key": "J", "frame": 9223372036854775806, "frames": 5}])",
               "event 0: \"frame\" must be a whole number from 1 to 1000000000"},
          Case{R"([{"type": "key", "key": "J", "frame": 18446744073709551615}])", "\"frame\" must be"},
          Case{R"([{"type": "key", "key": "J", "frame": 3, "frames": 9223372036854775807}])",
               "\"frames\" must be a whole number from 1 to 1000000000"},
          Case{R"([{"type": "key", "key": "J", "frames": 0}])", "\"frames\" must be a whole number"},
          Case{R"([{"type": "key", "key": "J", "frame": 1e300}])", "\"frame\" must be"},
          Case{R"([{"type": "key", "key": "J", "frame": 2.5}])", "\"frame\" must be a whole number"},
          Case{R"([{"type": "key", "key": "J", "frame": "3"}])", "\"frame\" must be a whole number"},
          Case{R"([{"type": "pointerDown", "pointer": 1e300}])",
               "\"pointer\" must be a whole number from 0 to 31"},
          Case{R"([{"type": "pointerDown", "pointer": -1}])", "\"pointer\" must be"},
          Case{R"([{"type": "pointerMove", "x": 1e300, "y": 0}])", "\"x\" must be a number of pixels"},
          Case{R"([{"type": "pointerUp", "x": 0, "y": -1e6}])", "\"y\" must be a number of pixels"}}) {
        try {
            InputScript::parse(engine::parseJson(c.json, "inline"), 720);
            // Reached only when parse accepted the script, which is the failure here.
            ADD_FAILURE() << c.json;
        } catch (const engine::LoadError& e) {
            // Only engine::LoadError is caught; an exception of another type leaves the test body
            // and is reported by GoogleTest as a failure.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The real program, as a player or CI starts it.
int runBinary(const std::string& args) {
    // The shell splits args into options, so a value with spaces would need its own quotes. Both
    // output streams are dropped, which leaves callers the status alone.
    std::string cmd = std::string(BLADEBAND_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, from which the exit code has to be unpacked. An end other
    // than a normal exit becomes -1, which equals none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process get the same name, so TearDown has to empty it before the next
        // one starts.
        dir = std::filesystem::temp_directory_path() / ("bladeband-app-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string data() const { return "--data-dir " + dir.string(); }
    std::filesystem::path dir;
};

TEST_F(BinaryTest, HeadlessRunOfTenSecondsExitsCleanlyAndBadOptionsExitTwo) {
    EXPECT_EQ(runBinary("--headless --frames 600 --seed 1 " + data()), 0);
    EXPECT_EQ(runBinary("--bogus"), 2);
    // The scene name is well formed as an option and fails only when the scene is looked for,
    // hence 1 and not the usage status 2.
    EXPECT_EQ(runBinary("--headless --frames 1 --scene no_such_scene " + data()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "bladeband.log"));
}

// A replay's frames are its run's limit: a capture past its end is a usage error, the last frame is
// still a frame.
TEST_F(BinaryTest, ACaptureAfterTheReplaysEndIsRefused) {
    std::string dump = (dir / "late.json").string();
    std::string replay = (dir / "short.json").string();
    // Both replays below read this recording, so the test stops if it was not made. Its 30 frames
    // make 30 the last frame a capture may name and 31 the first one refused.
    ASSERT_EQ(runBinary("--headless --frames 30 --seed 3 " + data() + " --record " + replay), 0);
    EXPECT_EQ(runBinary("--headless " + data() + " --replay " + replay + " --dump-scene " + dump +
                        " --at-frame 31"),
              2);
    // This has to come before the next run, which writes the same path.
    EXPECT_FALSE(std::filesystem::exists(dump));
    EXPECT_EQ(runBinary("--headless " + data() + " --replay " + replay + " --dump-scene " + dump +
                        " --at-frame 30"),
              0);
    EXPECT_TRUE(std::filesystem::exists(dump));
}

TEST_F(BinaryTest, EveryShippedSceneRunsHeadlessWithoutAnError) {
    for (const char* scene :
         {"splash", "menu", "loading", "selection", "stagelist", "duel", "fight", "showcase", "example_anim",
          "example_physics", "example_pool", "example_ui_anim"}) {
        // Every scene gets its own log, filled from the error stream alone. The status and the
        // text are checked separately, so an error that was logged counts even when the program
        // exits with 0.
        std::string log = (dir / (std::string(scene) + ".log")).string();
        std::string cmd = std::string(BLADEBAND_BINARY) +
                          " --headless --frames 180 --seed 5 --log-level warning " + data() + " --scene " +
                          scene + " >/dev/null 2>" + log;
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << scene;
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line))
            EXPECT_EQ(line.find("[error]"), std::string::npos) << scene << ": " << line;
    }
}

TEST_F(BinaryTest, DumpSceneAtFramesWritesTheLiveTree) {
    std::string dump = (dir / "dump.json").string();
    ASSERT_EQ(runBinary("--headless --frames 200 --seed 3 " + data() + " --dump-scene " + dump +
                        " --at-frame 10,150"),
              0);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return engine::parseJson(s.str(), p.string());
    };
    // With two frames asked for, the frame number goes before the extension, so dump.json becomes
    // dump-10.json and dump-150.json. A capture of a single frame keeps the name as given, which
    // the replay and selection tests rely on.
    engine::Value early = read(dir / "dump-10.json");
    engine::Value late = read(dir / "dump-150.json");
    EXPECT_EQ(early.find("scene")->asString(), "splash");
    EXPECT_EQ(late.find("scene")->asString(), "menu") << "the splash moved on";
    const engine::Value& first = early.find("objects")->asArray().at(0);
    EXPECT_EQ(first.find("path")->asString(), "Main Camera");
    // The splash's logo, half faded in at frame 10, with the component that opens the menu.
    const engine::Value* logo = nullptr;
    // logo points into early, so it is valid only while early lives unchanged. It stays null when
    // no object has that path, and the assertion after the loop then stops the test before the
    // dereference.
    for (const engine::Value& o : early.find("objects")->asArray())
        if (o.find("path")->asString() == "Canvas/Logo")
            logo = &o;
    ASSERT_TRUE(logo);
    std::vector<std::string> types;
    for (const engine::Value& c : logo->find("components")->asArray())
        types.push_back(c.find("type")->asString());
    EXPECT_NE(std::find(types.begin(), types.end(), "SplashHelper"), types.end());
}

TEST_F(BinaryTest, InputScriptBackKeyIsDeliveredAndABrokenScriptIsRejected) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(dir / "bad.json") << "[{\"type\": \"nope\"}]";
    EXPECT_EQ(runBinary("--headless --frames 5 " + data() + " --input-script " + (dir / "bad.json").string()),
              2);
    // A script that never ends is read no further than its limit: a message, not a hang.
    std::string err = (dir / "err.txt").string();
    // Put together here because runBinary discards the error stream, and this case checks the
    // message as well as the status.
    std::string cmd = std::string(BLADEBAND_BINARY) + " --headless --frames 5 " + data() +
                      " --input-script /dev/zero >/dev/null 2>" + err;
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    // The limit in the message is 16 * 1024 * 1024 bytes, or 16 MiB.
    EXPECT_NE(text.str().find("bad input script: /dev/zero is larger than the 16777216 bytes"),
              std::string::npos)
        << text.str();
    // 1e400 is beyond the largest double, about 1.8e308, so the frame cannot be represented and
    // the script has to be refused like any other bad one.
    std::ofstream(dir / "huge.json") << "[{\"frame\": 1e400, \"type\": \"quit\"}]";
    EXPECT_EQ(
        runBinary("--headless --frames 5 " + data() + " --input-script " + (dir / "huge.json").string()), 2);
    std::ofstream(dir / "quit.json") << "[{\"frame\": 3, \"type\": \"quit\"}]";
    // No --frames bounds this run: if the quit were lost, the call would not return and the test
    // would hang instead of failing.
    EXPECT_EQ(runBinary("--headless " + data() + " --input-script " + (dir / "quit.json").string()), 0)
        << "a scripted quit ends an endless run";
}

} // namespace

namespace {

// --select chooses what the selection index opens, wherever it is entered from.
TEST_F(BinaryTest, SelectChoosesTheSelectionScreen) {
    // Runs three frames, dumps the third and returns the name of the scene it shows. The run is
    // checked with EXPECT because GoogleTest's ASSERT macros return without a value and cannot be
    // used in a lambda that returns one.
    auto sceneAt = [&](const std::string& options) {
        std::string dump = (dir / "select.json").string();
        EXPECT_EQ(runBinary("--headless --frames 3 --seed 1 " + data() + " " + options + " --dump-scene " +
                            dump + " --at-frame 3"),
                  0)
            << options;
        std::ifstream in(dump);
        std::stringstream s;
        s << in.rdbuf();
        return engine::parseJson(s.str(), dump).find("scene")->asString();
    };
    struct Case {
        const char* options;
        const char* scene;
    };
    // The scene is given by its index here, not by name. The first case leaves --select out and
    // must open the same screen as disc, which pins disc as the default; list sends the same index
    // to another scene.
    for (Case c : {Case{"--scene 1", "selection"}, Case{"--select disc --scene 1", "selection"},
                   Case{"--select list --scene 1", "stagelist"}}) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(sceneAt(c.options), c.scene);
    }
}

} // namespace
