#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/input/Key.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"

namespace app {

using engine::InputEvent;
using engine::LoadError;
using Json = nlohmann::json;

namespace {

constexpr const char* kTag = "bladeband replay";
constexpr int kVersion = 1;
// A frame's delta is what the engine would take: positive and at most the engine's cap of 1/3 s
// (anything larger would be cut there anyway, so it can only be a damaged file).
constexpr double kMaxDelta = 1.0 / 3.0;
// Ten days of frames at 60 a second: more is a damaged file, not a run.
constexpr int64_t kMaxFrame = 60LL * 60 * 60 * 24 * 10;
// Pointer positions beyond this many pixels from the screen are damaged, not a screen.
constexpr double kMaxCoordinate = 1.0e6;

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

const Json& member(const Json& doc, const char* key, const std::string& where) {
    auto it = doc.find(key);
    if (it == doc.end())
        throw LoadError(where + ": needs \"" + key + "\"");
    return *it;
}

std::string text(const Json& doc, const char* key, const std::string& where) {
    auto it = doc.find(key);
    if (it == doc.end())
        return {};
    if (!it->is_string())
        throw LoadError(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

double finite(const Json& v, const std::string& where, double low, double high) {
    if (!v.is_number())
        throw LoadError(where + ": expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high)
        throw LoadError(where + ": " + v.dump() + " is out of range");
    return d;
}

TimedInput event(const Json& e, const std::string& where) {
    if (!e.is_array() || e.size() < 2)
        throw LoadError(where + ": expected [frame, type, ...]");
    if (!e[0].is_number_integer())
        throw LoadError(where + ": the frame must be a whole number");
    TimedInput in;
    in.frame = e[0].get<int64_t>();
    if (in.frame < 1 || in.frame > kMaxFrame)
        throw LoadError(where + ": frame " + std::to_string(in.frame) + " is out of range");
    if (!e[1].is_string())
        throw LoadError(where + ": the type must be a string");
    const std::string type = e[1].get<std::string>();
    auto arity = [&](size_t n) {
        if (e.size() != n)
            throw LoadError(where + ": \"" + type + "\" takes " + std::to_string(n) + " entries");
    };
    if (type == "keyDown" || type == "keyUp") {
        arity(3);
        if (!e[2].is_string())
            throw LoadError(where + ": the key must be a name");
        auto key = engine::keyFromName(e[2].get<std::string>());
        if (!key || *key == engine::Key::Unknown || *key == engine::Key::Count)
            throw LoadError(where + ": unknown key \"" + e[2].get<std::string>() + "\"");
        in.event.type = type == "keyDown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        in.event.key = *key;
    } else if (type == "pointerDown" || type == "pointerMove" || type == "pointerUp") {
        arity(5);
        if (!e[2].is_number_integer() || e[2].get<int64_t>() < 0 || e[2].get<int64_t>() > 1000)
            throw LoadError(where + ": the pointer must be a whole number from 0 to 1000");
        in.event.type = type == "pointerDown"   ? InputEvent::Type::PointerDown
                        : type == "pointerMove" ? InputEvent::Type::PointerMove
                                                : InputEvent::Type::PointerUp;
        in.event.pointer = e[2].get<int>();
        in.event.position = {static_cast<float>(finite(e[3], where, -kMaxCoordinate, kMaxCoordinate)),
                             static_cast<float>(finite(e[4], where, -kMaxCoordinate, kMaxCoordinate))};
    } else if (type == "releaseAll") {
        arity(2);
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

Replay Replay::parse(const std::string& source, const std::string& name) {
    Json doc;
    try {
        doc = Json::parse(source);
    } catch (const Json::exception& e) {
        throw LoadError(name + ": not JSON (" + e.what() + ")");
    }
    if (!doc.is_object())
        throw LoadError(name + ": a replay is a JSON object");
    const Json& tag = member(doc, kTag, name);
    if (!tag.is_number_integer() || tag.get<int64_t>() != kVersion)
        throw LoadError(name + ": a replay of another version (" + tag.dump() + "; this game reads " +
                        std::to_string(kVersion) + ")");
    Replay r;
    std::string seed = text(doc, "seed", name);
    auto [p, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), r.seed);
    if (seed.empty() || ec != std::errc() || p != seed.data() + seed.size())
        throw LoadError(name + ": \"seed\" must be a whole number written as a string");
    r.scene = text(doc, "scene", name);
    r.select = text(doc, "select", name);
    if (auto it = doc.find("debugKeys"); it != doc.end()) {
        if (!it->is_boolean())
            throw LoadError(name + ": \"debugKeys\" is true or false");
        r.debugKeys = it->get<bool>();
    }
    if (auto it = doc.find("level"); it != doc.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < -1 || it->get<int64_t>() > 1000)
            throw LoadError(name + ": \"level\" must be a whole number from -1");
        r.level = it->get<int>();
    }
    const Json& screen = member(doc, "screen", name);
    if (!screen.is_array() || screen.size() != 2)
        throw LoadError(name + ": \"screen\" is [width, height]");
    r.screen = {static_cast<float>(finite(screen[0], name + ": screen", 1, 100000)),
                static_cast<float>(finite(screen[1], name + ": screen", 1, 100000))};
    const Json& deltas = member(doc, "deltas", name);
    if (!deltas.is_array())
        throw LoadError(name + ": \"deltas\" is a list of frame times");
    r.deltas.reserve(deltas.size());
    for (size_t i = 0; i < deltas.size(); ++i)
        r.deltas.push_back(
            static_cast<float>(finite(deltas[i], name + ": delta " + std::to_string(i), 0, kMaxDelta)));
    const Json& events = member(doc, "events", name);
    if (!events.is_array())
        throw LoadError(name + ": \"events\" is a list");
    r.events.reserve(events.size());
    for (size_t i = 0; i < events.size(); ++i)
        r.events.push_back(event(events[i], name + ": event " + std::to_string(i)));
    return r;
}

Replay Replay::load(const std::string& file) {
    return parse(engine::readTextFile(file), file);
}

std::string Replay::toText() const {
    // Floats go out as doubles, whose shortest text reads back to the very same float.
    Json doc = Json::object();
    doc[kTag] = kVersion;
    doc["seed"] = std::to_string(seed);
    doc["scene"] = scene;
    doc["level"] = level;
    doc["select"] = select;
    if (debugKeys)
        doc["debugKeys"] = true;
    doc["screen"] = {static_cast<double>(screen.x), static_cast<double>(screen.y)};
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
            list.push_back({in.frame, typeName(e.type), std::string(engine::keyName(e.key))});
            break;
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            list.push_back({in.frame, typeName(e.type), e.pointer, static_cast<double>(e.position.x),
                            static_cast<double>(e.position.y)});
            break;
        case InputEvent::Type::Quit:
            list.push_back({in.frame, "quit"});
            break;
        }
    }
    doc["events"] = std::move(list);
    return doc.dump() + "\n";
}

void Replay::save(const std::string& file) const {
    engine::writeFileAtomic(file, toText());
}

} // namespace app
