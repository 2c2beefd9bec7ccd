#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The levels the game ships: xml/LevelLock's rows and the fight's boss templates, 0 to 5.
constexpr int kLastLevel = 5;
// --window's limits (and a replay's screen): smaller is no playable screen, larger no display's.
constexpr int kMinWindowWidth = 160;
constexpr int kMinWindowHeight = 90;
constexpr int kMaxWindowSide = 16384;

struct FrameCapture {
    std::string file;
    std::vector<int64_t> frames;
};

struct Options {
    bool headless = false;
    std::string scene;   // a build index or a scene name; empty: the boot scene
    int level = -1;      // start the fight of this level directly
    int64_t frames = -1; // stop after this many frames; -1: run until quit
    bool autoplay = false;
    bool debugKeys = false; // the developer's test keys (J H U I O R E T 1 2)
    int bouts = -1;         // with --autoplay: stop after this many finished bouts; -1: play on
    std::optional<uint64_t> seed;
    std::string dataDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string select; // "disc" or "list"; empty: the game's default
    std::vector<FrameCapture> screenshots;
    std::vector<FrameCapture> dumps;
    std::string inputScript;
    std::string record; // write a replay of this run here
    std::string replay; // play this replay back
    std::string logLevel = "info";
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
// Why a capture can never be made in a run of `lastFrame` frames (`limit` says what sets them, as in
// "--frames plays"), or
// empty when every frame of it comes; a negative `lastFrame` runs until quit.
std::string framesPastTheEnd(const FrameCapture& capture, int64_t lastFrame, const std::string& limit);
std::string usage();

} // namespace app
