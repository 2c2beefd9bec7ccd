/*
 * Converts a recorded run to JSON text and back, and moves that text to and from disk. load reads
 * the file within kLimits and gives it to parse, which checks the document member by member and
 * throws at the first bad one; save writes what toText builds. parse and toText have to agree on
 * member names and on the layout of each event entry, so a change to one needs the matching change
 * in the other, and a new kVersion if older files can no longer be read.
 */
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/core/Reflection.h"
#include "engine/input/Key.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace app {

using engine::InputEvent;
using engine::LoadError;
using engine::Value;
using Json = nlohmann::json;

namespace {

// Serves as a member name whose value is the version number, so one lookup tells both that the
// document is a replay and which layout it has.
constexpr const char* kTag = "bladeband replay";
constexpr int kVersion = 1;
// A frame's delta is what the engine would take: positive and at most the engine's cap of 1/3 s
// (anything larger would be cut there anyway, so it can only be a damaged file).
constexpr double kMaxDelta = 1.0 / 3.0;
// Ten days of frames at 60 a second: more is a damaged file, not a run.
constexpr int64_t kMaxFrame = 60LL * 60 * 60 * 24 * 10;
// Pointer positions beyond this many pixels from the screen are damaged, not a screen.
constexpr double kMaxCoordinate = 1.0e6;

// The names must stay the ones event() compares against, or saved files would be refused on
// loading.
const char* typeName(InputEvent::Type t) {
    switch (t) {
    case InputEvent::Type::KeyDown:
        return "keyDown";
    case InputEvent::Type::KeyUp:
        return "keyUp";
    case InputEvent::Type::PointerDown:
        return "pointerDown";
    case InputEvent::Type::PointerMove:
        return "pointerMove";
    case InputEvent::Type::PointerUp:
        return "pointerUp";
    case InputEvent::Type::Quit:
        return "quit";
    }
    return "quit";
}

// What a bad entry was, in a few words: never the entry itself, which may be any size.
std::string describe(const Value& v) {
    if (v.isInt())
        return std::to_string(v.asInt());
    const std::string kind = v.typeName();
    return (kind[0] == 'a' || kind[0] == 'i' ? "an " : "a ") + kind;
}

// The reference points into doc and is good only as long as doc lives.
const Value& member(const Value& doc, const char* key, const std::string& where) {
    const Value* found = doc.find(key);
    if (!found)
        throw LoadError(where + ": needs \"" + key + "\"");
    return *found;
}

// Unlike with member(), absence is no error here and gives an empty string; only a value of the
// wrong type throws.
std::string text(const Value& doc, const char* key, const std::string& where) {
    const Value* found = doc.find(key);
    if (!found)
        return {};
    if (!found->isString())
        throw LoadError(where + ": \"" + key + "\" must be a string");
    return found->asString();
}

double finite(const Value& v, const std::string& where, double low, double high) {
    if (!v.isNumber())
        throw LoadError(where + ": expected a number");
    double d = v.asDouble();
    // NaN would slip through the two comparisons, since both are false for it; isfinite is what
    // stops it.
    if (!std::isfinite(d) || d < low || d > high) {
        std::ostringstream number;
        number << d;
        throw LoadError(where + ": " + number.str() + " is out of range");
    }
    return d;
}

// A whole number of screen pixels within the window's limits.
float pixels(const Value& v, const std::string& where, int low, int high) {
    // Written as a double (1280.0): any whole number in range is good.
    const double d = v.isNumber() ? v.asDouble() : 0;
    // isNumber is asked again because a non-number was turned into 0 above and should be reported
    // by its kind. 1280.0 passes, while 1280.5 differs from its floor and throws.
    if (!v.isNumber() || !(d >= low && d <= high) || d != std::floor(d))
        throw LoadError(where + ": a whole number of pixels from " + std::to_string(low) + " to " +
                        std::to_string(high) + " (as --window takes), not " + describe(v));
    return static_cast<float>(d);
}

TimedInput event(const Value& e, const std::string& where) {
    if (!e.isArray() || e.size() < 2)
        throw LoadError(where + ": expected [frame, type, ...]");
    const Value::Array& entry = e.asArray();
    if (!entry[0].isInt())
        throw LoadError(where + ": the frame must be a whole number");
    TimedInput in;
    in.frame = entry[0].asInt();
    if (in.frame < 1 || in.frame > kMaxFrame)
        throw LoadError(where + ": frame " + std::to_string(in.frame) + " is out of range");
    if (!entry[1].isString())
        throw LoadError(where + ": the type must be a string");
    const std::string& type = entry[1].asString();
    // The count includes the frame and the type, so [12, "keyDown", "J"] has 3 entries. Each
    // branch calls this before it touches entry[2] or beyond; only the first two are known to
    // exist until then.
    auto arity = [&](size_t n) {
        if (entry.size() != n)
            throw LoadError(where + ": \"" + type + "\" takes " + std::to_string(n) + " entries");
    };
    if (type == "keyDown" || type == "keyUp") {
        arity(3);
        if (!entry[2].isString())
            throw LoadError(where + ": the key must be a name");
        auto key = engine::keyFromName(entry[2].asString());
        // A name that resolves to Unknown or Count is refused like one that resolves to nothing.
        if (!key || *key == engine::Key::Unknown || *key == engine::Key::Count)
            throw LoadError(where + ": unknown key \"" + entry[2].asString() + "\"");
        in.event.type = type == "keyDown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        in.event.key = *key;
    } else if (type == "pointerDown" || type == "pointerMove" || type == "pointerUp") {
        arity(5);
        // The range is checked on the wide integer, before the cast to int below could cut it.
        if (!entry[2].isInt() || entry[2].asInt() < 0 || entry[2].asInt() > 1000)
            throw LoadError(where + ": the pointer must be a whole number from 0 to 1000");
        in.event.type = type == "pointerDown"   ? InputEvent::Type::PointerDown
                        : type == "pointerMove" ? InputEvent::Type::PointerMove
                                                : InputEvent::Type::PointerUp;
        in.event.pointer = static_cast<int>(entry[2].asInt());
        // There is no flip by the screen height, unlike in InputScript::parse: toText writes
        // positions just as the event holds them.
        in.event.position = {static_cast<float>(finite(entry[3], where, -kMaxCoordinate, kMaxCoordinate)),
                             static_cast<float>(finite(entry[4], where, -kMaxCoordinate, kMaxCoordinate))};
    } else if (type == "releaseAll") {
        arity(2);
        // The event keeps its default type, which means nothing here: both InputScript::feed and
        // toText look at releaseAll first.
        in.releaseAll = true;
    } else if (type == "quit") {
        arity(2);
        in.event.type = InputEvent::Type::Quit;
    } else {
        throw LoadError(where + ": unknown type \"" + type + "\"");
    }
    return in;
}

} // namespace

// Settled at compile time. Both macros come from the C library's own headers, so at least one
// standard header has to be included before this point.
std::string Replay::runningMath() {
#if defined(__BIONIC__)
    return "bionic";
#elif defined(__GLIBC__)
    return "glibc";
#else
    return "other";
#endif
}

Replay Replay::parse(const std::string& source, const std::string& name) {
    Value doc;
    try {
        // Bounded like every other file the game reads: the size first, then the depth while
        // parsing, before a deep part is built.
        doc = engine::parseJson(source, name, kLimits);
    } catch (const LoadError& e) {
        std::string why = e.what();
        // The message below puts the name in itself, so a leading one is cut off: "run.json: too
        // deep" becomes ": too deep" and ends up as "(run.json: too deep)" instead of naming the
        // file twice there.
        if (why.rfind(name, 0) == 0)
            why.erase(0, name.size());
        throw LoadError(name + ": not JSON or too large (" + name + why + ")");
    }
    if (!doc.isObject())
        throw LoadError(name + ": a replay is a JSON object");
    const Value& tag = member(doc, kTag, name);
    // The version is checked ahead of the other members, so a file with another layout is reported
    // as such and not as one with a missing or bad member.
    if (!tag.isInt() || tag.asInt() != kVersion)
        throw LoadError(name + ": a replay of another version (" + describe(tag) + "; this game reads " +
                        std::to_string(kVersion) + ")");
    Replay r;
    std::string seed = text(doc, "seed", name);
    // from_chars skips no blanks and takes no sign for an unsigned type. It stops at the first
    // character that is not a digit, so "42x" parses as 42 with p at the x and is refused by the
    // end test; a number too large for 64 bits is reported through ec.
    auto [p, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), r.seed);
    if (seed.empty() || ec != std::errc() || p != seed.data() + seed.size())
        throw LoadError(name + ": \"seed\" must be a whole number written as a string");
    // Presence is asked first because text() gives an empty string for a missing member, and that
    // would fail the comparison with runningMath() below.
    if (doc.find("math")) {
        r.math = text(doc, "math", name);
    } else {
        r.math = "glibc"; // the field came with the phone's build; every earlier replay was the desktop's
    }
    // Refusing here spares the work of converting the deltas and events, which can be long.
    if (r.math != runningMath())
        throw LoadError(name + ": recorded with " + r.math + "'s math functions, and this game runs on " +
                        runningMath() + "'s, whose sines and arc tangents may differ in the last bit; " +
                        "the bout would not play alike: replay it where " + r.math + " runs");
    r.scene = text(doc, "scene", name);
    r.select = text(doc, "select", name);
    if (const Value* keys = doc.find("debugKeys")) {
        if (!keys->isBool())
            throw LoadError(name + ": \"debugKeys\" is true or false");
        r.debugKeys = keys->asBool();
    }
    // Without the member, level keeps its default of -1. The range check comes before the cast, so
    // the narrowing to int loses nothing.
    if (const Value* level = doc.find("level")) {
        if (!level->isInt() || level->asInt() < -1 || level->asInt() > kLastLevel)
            throw LoadError(name + ": \"level\" must be a whole number from -1 (none) to " +
                            std::to_string(kLastLevel) + ", as --level takes");
        r.level = static_cast<int>(level->asInt());
    }
    const Value& screen = member(doc, "screen", name);
    if (!screen.isArray() || screen.size() != 2)
        throw LoadError(name + ": \"screen\" is [width, height]");
    r.screen = {pixels(screen.asArray()[0], name + ": screen width", kMinWindowWidth, kMaxWindowSide),
                pixels(screen.asArray()[1], name + ": screen height", kMinWindowHeight, kMaxWindowSide)};
    const Value& deltas = member(doc, "deltas", name);
    if (!deltas.isArray())
        throw LoadError(name + ": \"deltas\" is a list of frame times");
    r.deltas.reserve(deltas.size());
    // The index is put into the place name, so a bad value is reported as "delta 7", counted from
    // 0; that one belongs to frame 8.
    for (size_t i = 0; i < deltas.size(); ++i)
        r.deltas.push_back(static_cast<float>(
            finite(deltas.asArray()[i], name + ": delta " + std::to_string(i), 0, kMaxDelta)));
    const Value& events = member(doc, "events", name);
    if (!events.isArray())
        throw LoadError(name + ": \"events\" is a list");
    r.events.reserve(events.size());
    // Events stay in the order of the file; sorting by frame is left to InputScript::fromEvents.
    for (size_t i = 0; i < events.size(); ++i)
        r.events.push_back(event(events.asArray()[i], name + ": event " + std::to_string(i)));
    return r;
}

Replay Replay::load(const std::string& file) {
    try {
        return parse(engine::readTextFile(file, kLimits.maxBytes), file);
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& e) {
        // The bounded reader names the file; anything else (memory running out) is given its name here.
        std::string why = e.what();
        // Other exceptions are turned into LoadError, so a caller has one type to catch; the file
        // name is added only where the message lacks it.
        if (why.find(file) != std::string::npos)
            throw LoadError(why);
        throw LoadError(file + ": cannot be read (" + why + ")");
    }
}

std::string Replay::toText() const {
    // Floats go out as doubles, whose shortest text reads back to the very same float.
    Json doc = Json::object();
    doc[kTag] = kVersion;
    // A seed can use all 64 bits, and a JSON reader that keeps numbers as doubles would round
    // values above 2^53; digits in a string avoid that.
    doc["seed"] = std::to_string(seed);
    doc["math"] = math;
    doc["scene"] = scene;
    doc["level"] = level;
    doc["select"] = select;
    // Left out when false, which is what parse assumes for a missing member.
    if (debugKeys)
        doc["debugKeys"] = true;
    doc["screen"] = {static_cast<double>(screen.x), static_cast<double>(screen.y)};
    // Made an array from the start: a default Json is null, and a run without frames would then
    // write null, which parse refuses. The event list below is built the same way.
    Json d = Json::array();
    for (float f : deltas)
        d.push_back(static_cast<double>(f));
    doc["deltas"] = std::move(d);
    Json list = Json::array();
    for (const TimedInput& in : events) {
        if (in.releaseAll) {
            list.push_back({in.frame, "releaseAll"});
            continue;
        }
        const InputEvent& e = in.event;
        switch (e.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            // The name has to be one that keyFromName maps back to the same key, or the file will
            // not load.
            list.push_back({in.frame, typeName(e.type), std::string(engine::keyName(e.key))});
            break;
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            // Five entries, in the order event() reads them: frame, type, pointer, x, y.
            list.push_back({in.frame, typeName(e.type), e.pointer, static_cast<double>(e.position.x),
                            static_cast<double>(e.position.y)});
            break;
        case InputEvent::Type::Quit:
            list.push_back({in.frame, "quit"});
            break;
        }
    }
    doc["events"] = std::move(list);
    // dump() without arguments writes everything on one line. It throws if a string, such as scene
    // or select, is not valid UTF-8.
    return doc.dump() + "\n";
}

void Replay::save(const std::string& file) const {
    // The whole text is built before the write begins, so a failure in toText leaves an existing
    // file untouched.
    engine::writeFileAtomic(file, toText());
}

} // namespace app
