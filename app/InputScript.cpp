/*
 * Turns a JSON list of timed entries into input events sorted by frame, then hands them to
 * engine::Input as frames pass. parse, or load around it, checks each entry and throws at the
 * first bad one, so a caller gets a whole script or none. fromEvents makes none of those checks
 * and only sorts. feed walks the sorted list with the cursor next_, which never moves back, so
 * frames must be fed in rising order and a script plays once.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace app {

using engine::InputEvent;
using engine::LoadError;
using engine::Value;

namespace {
// A frame past this is over 190 days of play at 60 frames a second: no script means it, and keeping
// frames and hold counts below it keeps their sum far inside a 64-bit integer.
constexpr int64_t kMaxFrame = 1'000'000'000;
// Pointer 0 is the mouse, 1 and up the fingers of a touch screen; phones track ten at most.
constexpr int64_t kMaxPointer = 31;
// Window pixels; a pointer may leave the window, but not by more than this.
constexpr double kMaxCoordinate = 100'000;

// A whole number in [low, high]; the fallback when the key is absent.
int64_t integer(const Value& e, const char* key, int64_t fallback, int64_t low, int64_t high,
                const std::string& where, const char* note = "") {
    const Value* v = e.find(key);
    // The fallback is returned as it is, without being held to the range.
    if (!v)
        return fallback;
    auto bad = [&]() {
        return LoadError(where + ": \"" + key + "\" must be a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high) + note);
    };
    if (v->isInt()) {
        if (v->asInt() < low || v->asInt() > high)
            throw bad();
        return v->asInt();
    }
    if (!v->isNumber())
        throw bad();
    // Compared as a double first: converting one outside the integer range is undefined.
    double d = v->asDouble();
    // The range test is negated so that NaN, which fails every comparison, is refused too. A whole
    // number written as a double passes: 3.0 becomes 3, while 2.5 differs from its floor of 2 and
    // throws.
    if (!(d >= static_cast<double>(low) && d <= static_cast<double>(high)) || d != std::floor(d))
        throw bad();
    return static_cast<int64_t>(d);
}

float coordinate(const Value& e, const char* key, const std::string& where) {
    const Value* v = e.find(key);
    // A missing coordinate counts as 0; one that is present but not a number is an error.
    if (!v)
        return 0;
    if (!v->isNumber() || !(std::fabs(v->asDouble()) <= kMaxCoordinate))
        throw LoadError(where + ": \"" + key + "\" must be a number of pixels from -100000 to 100000");
    return static_cast<float>(v->asDouble());
}
} // namespace

InputScript InputScript::parse(const Value& doc, float screenHeight) {
    const Value* list = &doc;
    // An object without "events" leaves list null, which the check below reports in the same way
    // as a document of the wrong kind.
    if (doc.isObject())
        list = doc.find("events");
    if (!list || !list->isArray())
        throw LoadError("an input script is a list of events (or { \"events\": [...] })");
    InputScript script;
    for (size_t i = 0; i < list->size(); ++i) {
        const Value& e = list->asArray()[i];
        std::string where = "event " + std::to_string(i);
        if (!e.isObject())
            throw LoadError(where + ": expected an object");
        const Value* type = e.find("type");
        if (!type || !type->isString())
            throw LoadError(where + ": needs a \"type\"");
        const std::string& t = type->asString();
        TimedInput in;
        in.frame = integer(e, "frame", 1, 1, kMaxFrame, where, " (frames count from 1)");
        // Called only by the branches that need a key, so "back", "quit" and the pointer types are
        // accepted without one.
        auto key = [&]() {
            const Value* k = e.find("key");
            if (!k || !k->isString())
                throw LoadError(where + ": needs a \"key\" name");
            auto parsed = engine::keyFromName(k->asString());
            if (!parsed)
                throw LoadError(where + ": unknown key \"" + k->asString() + "\"");
            return *parsed;
        };
        auto pointer = [&](InputEvent::Type kind) {
            in.event.type = kind;
            in.event.pointer = static_cast<int>(integer(e, "pointer", 0, 0, kMaxPointer, where));
            float x = coordinate(e, "x", where);
            float y = coordinate(e, "y", where);
            // Scripts measure y down from the top edge, events measure it up from the bottom: with
            // a screen height of 720, y 600 becomes 120.
            in.event.position = {x, screenHeight - y};
        };
        if (t == "keyDown" || t == "keyUp") {
            in.event.type = t == "keyDown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            in.event.key = key();
            script.events_.push_back(in);
        } else if (t == "key" || t == "back") {
            in.event.type = InputEvent::Type::KeyDown;
            in.event.key = t == "back" ? engine::Key::Escape : key();
            script.events_.push_back(in);
            // One entry makes two events. The copy keeps the key and changes only type and frame:
            // frame 20 with "frames" 30 goes down at 20 and up at 50. The minimum of 1 puts the
            // release in a later frame than the press.
            TimedInput up = in;
            up.event.type = InputEvent::Type::KeyUp;
            up.frame = in.frame + integer(e, "frames", 1, 1, kMaxFrame, where);
            script.events_.push_back(up);
        } else if (t == "pointerDown") {
            pointer(InputEvent::Type::PointerDown);
            script.events_.push_back(in);
        } else if (t == "pointerMove") {
            pointer(InputEvent::Type::PointerMove);
            script.events_.push_back(in);
        } else if (t == "pointerUp") {
            pointer(InputEvent::Type::PointerUp);
            script.events_.push_back(in);
        } else if (t == "quit") {
            in.event.type = InputEvent::Type::Quit;
            script.events_.push_back(in);
        } else {
            throw LoadError(where + ": unknown type \"" + t + "\"");
        }
    }
    // Releases made by "key" and "back" are appended right after their press, so one for frame 50
    // may stand before an entry for frame 30; feed relies on this sort to correct that. It must be
    // stable, or a keyDown and keyUp of the same frame could swap and leave the key held.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& file, float screenHeight) {
    try {
        return parse(engine::readJsonFile(file, kScriptLimits), screenHeight);
    } catch (const LoadError& e) {
        std::string what = e.what();
        // Tests whether the message already begins with the file name. If so the error goes on
        // unchanged; parse's own messages begin with "event 3" or the like and get the name put in
        // front.
        if (what.rfind(file, 0) == 0)
            throw;
        throw LoadError(file + ": " + what);
    }
}

InputScript InputScript::fromEvents(std::vector<TimedInput> events) {
    InputScript script;
    script.events_ = std::move(events);
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::feed(int64_t frame, engine::Input& input) {
    // Events of earlier frames still waiting are delivered too: after feed(3), a call of feed(5)
    // gives those of frames 4 and 5.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const TimedInput& in = events_[next_++];
        // Entries from parse never have this flag set; it comes in through fromEvents, and the
        // entry's event is then ignored.
        if (in.releaseAll)
            input.releaseAll();
        else
            input.handle(in.event);
    }
}

} // namespace app
