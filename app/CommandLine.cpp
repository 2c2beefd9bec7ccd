/*
 * Turns the argument list into options or one error message. A single pass stores each value and
 * checks what can be judged on its own; rules between options wait until the pass is over, so they
 * hold whatever order the options came in. The exception is --at-frame, which belongs to the
 * capture option before it. The first error ends the parse and leaves the options half filled, so
 * the caller must look at the error before using them.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/base/Log.h"

namespace app {

// The level range and the default window size are written out by hand here, so a change to
// kLastLevel or to the defaults in Options must be repeated in this text.
std::string usage() {
    return "usage: bladeband [--headless] [--scene N|NAME | --level N] [--frames N] [--autoplay] [--seed N]\n"
           "                 [--data-dir DIR] [--window WxH] [--fullscreen] [--select disc|list]\n"
           "                 [--screenshot FILE --at-frame N] [--input-script FILE]\n"
           "                 [--dump-scene FILE --at-frame N[,N...]] [--record FILE] [--replay FILE]\n"
           "                 [--debug-keys] [--log-level LEVEL] [--help] [--version]\n"
           "\n"
           "  --headless            run without a window or sound device (fixed 1/60 s frames)\n"
           "  --scene N|NAME        start in the scene with this build index or file name\n"
           "  --level N             start the fight of level N (0-5) directly\n"
           "  --frames N            stop after N frames\n"
           "  --autoplay            a built-in player drives the hero\n"
           "  --bouts N             with --autoplay: quit after N finished bouts (each restarted)\n"
           "  --seed N              seed of the random generator (default: from the clock)\n"
           "  --data-dir DIR        where the player's progress is kept (also BLADEBAND_DATA_DIR)\n"
           "  --window WxH          window size in pixels (default 1280x720)\n"
           "  --fullscreen          start in full screen (F11 or Alt+Enter toggles)\n"
           "  --select disc|list    which level-selection screen to use\n"
           "  --screenshot FILE     write the frame given by the next --at-frame as PNG\n"
           "  --dump-scene FILE     write the scene tree as JSON at the frames of the next --at-frame\n"
           "  --at-frame N[,N...]   frame numbers (1 is the first frame) for the option before it\n"
           "  --input-script FILE   feed timed input events from a JSON file\n"
           "  --record FILE         write the seed, every input event and frame time of the run\n"
           "  --replay FILE         play a recorded run back exactly (its seed, start and input)\n"
           "  --debug-keys          the developer's test keys: J H U I O skip the cooldowns, R E hurt the "
           "hero,\n"
           "                        T makes the boss try a skill, 1 unlocks the next level, 2 drops a "
           "supply\n"
           "  --log-level LEVEL     debug, info, warning, error or off (default info)\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

namespace {

// The whole string must be the number: "12x" fails because parsing stops before the x, and a
// leading space or plus sign fails too. By then 12 is already in out, so a caller must not rely on
// out after a false.
template <class T> bool parseNumber(const std::string& s, T& out) {
    if (s.empty())
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Appends to out, so a second --at-frame for the same capture adds frames to the first. "60,120"
// gives 60 and 120; order and duplicates are kept, and numbers before a bad one stay in out.
bool parseFrames(const std::string& s, std::vector<int64_t>& out) {
    size_t start = 0;
    // Equality matters: after "60," start is 3, the size of the string, and one more round reads
    // the empty last part and refuses it.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int64_t n = 0;
        if (!parseNumber(part, n) || n < 1)
            return false;
        out.push_back(n);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !out.empty();
}

} // namespace

// Reports the first late frame in list order: frames 60,120 against a last frame of 100 name 120.
// Frames count from 1, so a frame equal to lastFrame still comes, and with lastFrame 0 every frame
// is late.
std::string framesPastTheEnd(const FrameCapture& capture, int64_t lastFrame, const std::string& limit) {
    if (lastFrame < 0)
        return {};
    for (int64_t f : capture.frames)
        if (f > lastFrame)
            return capture.file + " is asked for at frame " + std::to_string(f) + ", past the " +
                   std::to_string(lastFrame) + " frames " + limit;
    return {};
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Points into o.screenshots or o.dumps. A push_back can move the elements, so the pointer is
    // taken again after each one.
    FrameCapture* lastCapture = nullptr;
    bool sceneGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it as an option. A
        // following "--" word counts as a missing value, so "--record --autoplay" is an error and
        // not a file name; "-1" gets through and is left to the range checks. On false the error
        // is already set and the caller only returns.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0)) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            // An empty name would be asked for and then quietly not done (no file written or read).
            if (args[i + 1].empty()) {
                r.error = "option " + a + " needs a value, not an empty one";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--debug-keys") {
            o.debugKeys = true;
        } else if (a == "--bouts") {
            if (!value(v))
                return r;
            if (!parseNumber(v, o.bouts) || o.bouts < 1) {
                r.error = "--bouts needs a whole number of bouts from 1, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted here: parsing goes on, so a bad option elsewhere on the line is reported
            // in place of the help.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (!value(o.scene))
                return r;
            sceneGiven = true;
        } else if (a == "--level") {
            if (!value(v))
                return r;
            if (!parseNumber(v, o.level) || o.level < 0 || o.level > kLastLevel) {
                // parseNumber has already stored an out-of-range number such as 9; this puts back
                // the value that means no level was given.
                o.level = -1;
                r.error = "--level needs a level number from 0 to " + std::to_string(kLastLevel) +
                          ", not \"" + v + "\"";
                return r;
            }
        } else if (a == "--frames") {
            if (!value(v))
                return r;
            // Zero is accepted and plays no frame. A negative number is refused because -1 in
            // Options means run until quit.
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v))
                return r;
            // Unsigned, so a minus sign is refused. The optional is set only on success, which
            // keeps a given seed of 0 apart from no seed.
            uint64_t seed = 0;
            if (!parseNumber(v, seed)) {
                r.error = "--seed needs a whole non-negative number, not \"" + v + "\"";
                return r;
            }
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return r;
        } else if (a == "--window") {
            if (!value(v))
                return r;
            // Splits at the first x: "1280x720x2" leaves "720x2" as the height, which is no number
            // and fails.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < kMinWindowWidth || h < kMinWindowHeight ||
                w > kMaxWindowSide || h > kMaxWindowSide) {
                r.error = "--window needs a size like 1280x720, not \"" + v + "\"";
                return r;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--select") {
            if (!value(o.select))
                return r;
            if (o.select != "disc" && o.select != "list") {
                r.error = "--select takes disc or list, not \"" + o.select + "\"";
                return r;
            }
        } else if (a == "--screenshot" || a == "--dump-scene") {
            FrameCapture c;
            if (!value(c.file))
                return r;
            auto& list = a == "--screenshot" ? o.screenshots : o.dumps;
            list.push_back(c);
            lastCapture = &list.back();
        } else if (a == "--at-frame") {
            if (!value(v))
                return r;
            if (!lastCapture) {
                r.error = "--at-frame must follow --screenshot FILE or --dump-scene FILE";
                return r;
            }
            if (!parseFrames(v, lastCapture->frames)) {
                r.error = "--at-frame needs frame numbers from 1 (like 120 or 60,120), not \"" + v + "\"";
                return r;
            }
        } else if (a == "--input-script") {
            if (!value(o.inputScript))
                return r;
        } else if (a == "--record") {
            if (!value(o.record))
                return r;
        } else if (a == "--replay") {
            if (!value(o.replay))
                return r;
        } else if (a == "--log-level") {
            if (!value(o.logLevel))
                return r;
            // Checked here because runMain dereferences the parsed level without testing it.
            if (!engine::parseLogLevel(o.logLevel)) {
                r.error = "--log-level takes debug, info, warning, error or off, not \"" + o.logLevel + "\"";
                return r;
            }
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    if (sceneGiven && o.level >= 0) {
        r.error = "--scene and --level cannot be used together";
        return r;
    }
    if (o.bouts > 0 && !o.autoplay) {
        r.error = "--bouts counts the built-in player's bouts: it needs --autoplay";
        return r;
    }
    // Names only the first clash in this order. --bouts needs no entry, since without --autoplay
    // it has already been refused.
    if (!o.replay.empty()) {
        // A replay brings its own start, seed and input; anything else would make it another run.
        const char* clash = !o.record.empty()        ? "--record"
                            : sceneGiven             ? "--scene"
                            : o.level >= 0           ? "--level"
                            : o.seed                 ? "--seed"
                            : !o.inputScript.empty() ? "--input-script"
                            : o.autoplay             ? "--autoplay"
                            : !o.select.empty()      ? "--select"
                                                     : nullptr;
        if (clash) {
            r.error = std::string("--replay plays the recorded start and input; ") + clash +
                      " cannot be used with it";
            return r;
        }
    }
    // Must follow the loop, as --frames may come after --at-frame. With --frames 100, a capture at
    // 120 is refused; with no --frames the limit is -1 and every frame passes. A replay's own
    // length is checked later, in runMain.
    for (auto* list : {&o.screenshots, &o.dumps})
        for (auto& c : *list) {
            if (c.frames.empty()) {
                r.error = "no --at-frame given for " + c.file;
                return r;
            }
            if (std::string why = framesPastTheEnd(c, o.frames, "--frames plays"); !why.empty()) {
                r.error = why;
                return r;
            }
        }
    return r;
}

} // namespace app
