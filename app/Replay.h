#pragma once
// A recorded run: how it started (seed, first scene or level, screen size), every frame's delta
// time and every input change by frame. Played back through the same input path, with the recorded
// deltas instead of the machine's, it repeats the run exactly, headless or in a window — the game's
// logic reads only scaled frame time, fixed steps and the seeded generator. A run with the developer's
// test keys (--debug-keys) is marked "debugKeys": true and replays with them. The player's saved data
// (the level table and the settings file: volumes, difficulty, bindings, touch layout)
// is not part of it: replay against the data the run started from (a fresh data folder for a fresh
// run).
//
//   { "bladeband replay": 1, "seed": "42", "math": "glibc", "scene": "", "level": 0, "select": "",
//     "screen": [1280, 720], "deltas": [0.0166667, ...],
//     "events": [ [12, "keyDown", "J"], [15, "keyUp", "J"],
//                 [20, "pointerDown", 1, 200.5, 119.5], [30, "releaseAll"], [90, "quit"] ] }
//
// Event frames count from 1; pointer positions are screen pixels from the bottom-left corner, as the
// input sees them (so they come back bit for bit).
//
// "math" names the C library whose sines, cosines and arc tangents the run used ("glibc" on the
// desktop, "bionic" on Android; a file without it was made on the desktop). Arithmetic is the same
// on every processor the game builds for (no fused multiply-add anywhere, docs/android.md), but
// those functions are each library's own and may differ in the last bit, which a bout soon turns
// into a different fight: a replay of another library is refused with a message saying so.

#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/base/Math.h"
#include "engine/resources/Json.h"

namespace app {

struct Replay {
    // 64 MiB: a frame's delta and its share of the input take about 20 bytes, so this holds some
    // fourteen hours of play; the depth is every data file's (a replay nests three levels).
    static constexpr engine::JsonLimits kLimits{size_t{64} << 20, engine::JsonLimits::kDefaultMaxDepth};

    uint64_t seed = 0;
    std::string scene; // as --scene gave it; empty: the boot scene or a level
    int level = -1;    // as --level gave it
    std::string select;
    bool debugKeys = false; // run with --debug-keys (written only when set)
    engine::Vec2 screen{1280, 720};
    std::vector<float> deltas; // one a frame, frame 1 first
    std::vector<TimedInput> events;
    std::string math = runningMath();

    // The C library this build's math functions come from: "glibc", "bionic" or "other".
    static std::string runningMath();

    // Throws engine::LoadError naming the file and the bad entry (never quoting an entry whole). The
    // level and screen obey --level's and --window's limits.
    static Replay parse(const std::string& text, const std::string& source);
    // Reads at most kLimits.maxBytes (a device that never ends stops there); every error, a
    // failed read included, is an engine::LoadError naming the file.
    static Replay load(const std::string& file);
    std::string toText() const;
    // Written atomically; throws on failure.
    void save(const std::string& file) const;
};

} // namespace app
