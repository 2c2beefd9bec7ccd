#include "app/InputScript.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Json.h"

namespace app {

using engine::InputEvent;
using engine::LoadError;
using engine::Value;

namespace {
int64_t integer(const Value& e, const char* key, int64_t fallback, const std::string& where) {
    const Value* v = e.find(key);
    if (!v)
        return fallback;
    if (!v->isNumber())
        throw LoadError(where + ": \"" + key + "\" must be a number");
    return v->asInt();
}
} // namespace

InputScript InputScript::parse(const Value& doc, float screenHeight) {
    const Value* list = &doc;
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
        in.frame = integer(e, "frame", 1, where);
        if (in.frame < 1)
            throw LoadError(where + ": frames count from 1");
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
            in.event.pointer = static_cast<int>(integer(e, "pointer", 0, where));
            float x = static_cast<float>(integer(e, "x", 0, where));
            float y = static_cast<float>(integer(e, "y", 0, where));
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
            TimedInput up = in;
            up.event.type = InputEvent::Type::KeyUp;
            up.frame = in.frame + std::max<int64_t>(1, integer(e, "frames", 1, where));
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
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::load(const std::string& file, float screenHeight) {
    std::string text = engine::readTextFile(file);
    try {
        return parse(engine::parseJson(text, file), screenHeight);
    } catch (const LoadError& e) {
        std::string what = e.what();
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
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const TimedInput& in = events_[next_++];
        if (in.releaseAll)
            input.releaseAll();
        else
            input.handle(in.event);
    }
}

} // namespace app
