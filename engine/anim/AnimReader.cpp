/*
 * Turns parsed JSON into clip and controller definitions, checking each value before it is
 * converted. For a clip, readClipFile decides which JSON objects supply the settings, and readClip
 * merges them and hands tracks and events to their own readers. For a graph, readController reads
 * parameters, then states, then transitions, since transitions refer to the first two by index.
 * All readers share place_, a stack of path segments that Scope pushes and pops and that fail()
 * puts into its message. A LoadError thrown inside item() costs that one item; thrown elsewhere,
 * it ends the whole read.
 */
#include "engine/anim/AnimReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimDocument.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// array() hands this out by reference for a missing key, so it has to outlive the call; a local
// would dangle.
const Value kEmptyArray = Value::array();

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A whole number that an int holds (a frame index, an int parameter); larger ones are refused
// rather than converted, which would be undefined.
bool isWhole(const Value& v) {
    // NaN is refused here, as it differs from its own floor. Infinity equals its floor and is
    // stopped by the range test below. 3.0 counts as whole, 3.5 does not.
    if (!v.isNumber() || v.asDouble() != std::floor(v.asDouble()))
        return false;
    double d = v.asDouble();
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}
} // namespace

// --- helpers ---

std::string AnimReader::where() const {
    // With place_ holding "clips", "atk1" and "fps" this gives "/clips/atk1/fps"; at the top of
    // the file it gives "/".
    std::string w;
    for (auto& p : place_)
        w += "/" + p;
    return w.empty() ? "/" : w;
}

// The place is taken at the moment of the throw, so a reader opens its Scope before it calls
// fail(). Unwinding then pops the segments again.
void AnimReader::fail(const std::string& reason) const {
    throw LoadError(file_ + ": " + where() + ": " + reason);
}

// Whatever read() stored before throwing stays stored. The item readers therefore build a local
// value and append it to the definition as their last step, so a faulty item leaves nothing
// half-read behind.
void AnimReader::item(const std::string& segment, const std::function<void()>& read) {
    Scope s(*this, segment);
    try {
        // Inner Scopes are gone by the time the catch runs, but e.what() already holds the full
        // place. Exceptions other than LoadError pass through to the caller.
        read();
    } catch (const LoadError& e) {
        resources_.log().error(e.what(), " (left out)");
    }
}

float AnimReader::number(const Value& v, const char* what) {
    if (!v.isNumber())
        fail(std::string("expected ") + what + ", got " + v.typeName());
    double d = v.asDouble();
    // The test is negated so that NaN, for which every comparison is false, fails too. A double
    // such as 1e39 must be refused before the cast, which is undefined for values a float cannot
    // represent.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        fail(std::string("expected ") + what + ", got a number out of range");
    return static_cast<float>(d);
}

float AnimReader::number(const Value& object, std::string_view key, float fallback) {
    const Value* v = object.find(key);
    // An explicit null counts as a missing key, here and in the three readers below, and yields
    // the fallback. A value of the wrong type is an error and never falls back.
    if (!v || v->isNull())
        return fallback;
    Scope s(*this, std::string(key));
    return number(*v, "a number");
}

bool AnimReader::boolean(const Value& object, std::string_view key, bool fallback) {
    const Value* v = object.find(key);
    if (!v || v->isNull())
        return fallback;
    if (!v->isBool()) {
        Scope s(*this, std::string(key));
        fail(std::string("expected true or false, got ") + v->typeName());
    }
    return v->asBool();
}

std::string AnimReader::string(const Value& object, std::string_view key, const std::string& fallback) {
    const Value* v = object.find(key);
    if (!v || v->isNull())
        return fallback;
    if (!v->isString()) {
        Scope s(*this, std::string(key));
        fail(std::string("expected a string, got ") + v->typeName());
    }
    return v->asString();
}

// The result refers into the document or to the shared empty array, so callers can loop without a
// null check, but must not keep it longer than the document.
const Value& AnimReader::array(const Value& object, std::string_view key) {
    const Value* v = object.find(key);
    if (!v || v->isNull())
        return kEmptyArray;
    if (!v->isArray()) {
        Scope s(*this, std::string(key));
        fail(std::string("expected an array, got ") + v->typeName());
    }
    return *v;
}

// --- clips ---

const Value* AnimReader::ClipSources::find(std::string_view key, bool inherited) const {
    // The first layer with a non-null value wins, so a null in the clip's own definition lets the
    // base show through. With inherited false the search ends after base: a "frames" key at the
    // top of a library is not taken for each of its clips, while "sheet" is looked up in all four
    // layers. A clip without a base stops at the null base entry in the same way.
    for (const Value* layer : {own, base, library, manifest}) {
        if (layer)
            if (const Value* v = layer->find(key); v && !v->isNull())
                return v;
        if (!inherited && layer == base)
            break;
    }
    return nullptr;
}

AnimationClipDef AnimReader::readClipFile(const Value& doc, std::string_view entry) {
    if (!doc.isObject())
        fail("a clip file holds an object");
    const Value* clips = doc.find("clips");
    // Without an entry the document itself is the clip and has no other layers to draw on. A file
    // with "clips" is refused here, because nothing says which clip is meant.
    if (entry.empty()) {
        if (clips)
            fail("this file is a clip library: name one of its clips with \"#name\"");
        return readClip({&doc, nullptr, nullptr, nullptr});
    }
    if (!clips || !clips->isObject())
        fail("\"#" + std::string(entry) +
             "\" asks for a clip of a library, but the file has no \"clips\" object");
    const Value* own = clips->find(entry);
    if (!own || !own->isObject())
        fail("the library has no clip " + inQuotes(entry));

    Scope s(*this, "clips");
    Scope s2(*this, std::string(entry));
    ClipSources src{own, nullptr, &doc, nullptr};
    std::shared_ptr<const AnimDocument> manifest; // holds src.base and src.manifest
    // A library may build on an art manifest: a clip takes its frames, rate, loop flag and hit frames
    // from the manifest's clip of the same name, or of the name in "from". A clip the manifest does
    // not have (and that names no "from") stands on its own.
    if (const Value* m = doc.find("manifest")) {
        if (!m->isString())
            fail("\"manifest\" names a manifest file");
        // The failure is rethrown through fail() so that the message names the library and the
        // clip that needed the manifest, not just the manifest.
        try {
            manifest = resources_.require<AnimDocument>(m->asString());
        } catch (const std::exception& e) {
            fail(std::string("cannot read the manifest: ") + e.what());
        }
        const Value* from = own->find("from");
        if (from && !from->isString())
            fail("\"from\" names a clip of the manifest");
        std::string name = from ? from->asString() : std::string(entry);
        const Value* baseClips = manifest->root().find("clips");
        const Value* base = baseClips ? baseClips->find(name) : nullptr;
        // A missing base is an error just when "from" asked for it by name; a clip matched by its
        // own name simply goes on without one.
        if (from && (!base || !base->isObject()))
            fail("the manifest " + inQuotes(m->asString()) + " has no clip " + inQuotes(name));
        // The manifest's top level joins the sources together with the base. A clip with no base
        // therefore does not pick up the manifest's "sheet" for its own frame names.
        if (base && base->isObject()) {
            src.base = base;
            src.manifest = &manifest->root();
        }
    }
    // src holds plain pointers into the manifest document, so this call must finish while the
    // shared pointer above is still in scope.
    return readClip(src);
}

AnimationClipDef AnimReader::readClip(const ClipSources& src) {
    AnimationClipDef clip;
    // Target, tracks, events and the event method names are read from the clip's own object, not
    // through src.find, so a manifest entry cannot supply them.
    const Value& own = *src.own;
    // 0 stands for "no rate given". Anything that divides by fps tests for it first, since a clip
    // made of timed tracks needs no rate.
    float fps = 0;
    if (const Value* v = src.find("fps", false)) {
        Scope s(*this, "fps");
        fps = number(*v, "frames per second");
        if (fps <= 0)
            fail("frames per second must be above 0");
    }
    if (const Value* v = src.find("loop", false)) {
        if (!v->isBool()) {
            Scope s(*this, "loop");
            fail("expected true or false");
        }
        clip.loop = v->asBool();
    }

    // The frame form: a sheet, frame names and a rate make the sprite track.
    float framesLength = 0;
    if (const Value* frames = src.find("frames", false)) {
        Scope s(*this, "frames");
        if (!frames->isArray())
            fail("expected an array of frame names");
        if (fps <= 0)
            fail("frames need \"fps\"");
        // With a sheet "Art/hero" the frame "run1" loads "Art/hero#run1"; without a sheet each
        // frame name is a complete sprite path.
        std::string sheet;
        if (const Value* sh = src.find("sheet", true); sh && sh->isString())
            sheet = sh->asString();
        SpriteTrack track;
        track.target = string(own, "target", "");
        for (size_t i = 0; i < frames->size(); ++i) {
            const Value& f = frames->asArray()[i];
            if (!f.isString()) {
                Scope si(*this, std::to_string(i));
                fail("expected a frame name");
            }
            std::string path = sheet.empty() ? f.asString() : sheet + "#" + f.asString();
            // Frame i starts at i / fps: four frames at 8 fps get keys at 0, 0.125, 0.25 and 0.375
            // s.
            track.keys.push_back({static_cast<float>(i) / fps, resources_.load<Sprite>(path)});
        }
        // Counts the time the last frame stays visible: four frames at 8 fps last 0.5 s, though
        // the last key is at 0.375 s.
        framesLength = static_cast<float>(frames->size()) / fps;
        clip.spriteTracks.push_back(std::move(track));
    }

    const Value& tracks = array(own, "tracks");
    // Each track and event is read as its own item, so a fault in one is logged and its neighbours
    // still load.
    for (size_t i = 0; i < tracks.size(); ++i)
        item("tracks/" + std::to_string(i), [&] { readTrack(tracks.asArray()[i], clip); });
    const Value& events = array(own, "events");
    for (size_t i = 0; i < events.size(); ++i)
        item("events/" + std::to_string(i), [&] { readEvent(events.asArray()[i], fps, clip); });

    // Manifest hit and effect frames become events of the named method.
    for (auto [key, list] : {std::pair{"hitEvent", "hits"}, std::pair{"effectEvent", "effects"}}) {
        // With "hitEvent" naming a method, "hits" [3, 5] at 10 fps adds events at 0.3 and 0.5 s.
        // The method comes from the clip, the frames may come from its base. A fault here is
        // outside any item() of this clip, so it fails the clip as a whole.
        std::string method = string(own, key, "");
        if (method.empty())
            continue;
        Scope s(*this, key);
        const Value* frames = src.find(list, false);
        if (!frames || !frames->isArray())
            fail(std::string("there are no \"") + list + "\" frames to place it at");
        if (fps <= 0)
            fail("placing events at frames needs \"fps\"");
        for (auto& f : frames->asArray()) {
            if (!isWhole(f))
                fail(std::string("\"") + list + "\" holds frame indices");
            clip.events.push_back({static_cast<float>(f.asDouble()) / fps, method, {}});
        }
    }

    // The length: as given, else the frames' length, else the last key or event.
    float last = framesLength;
    for (auto& t : clip.spriteTracks)
        for (auto& k : t.keys)
            last = std::max(last, k.time);
    for (auto& t : clip.activeTracks)
        for (auto& k : t.keys)
            last = std::max(last, k.time);
    for (auto& t : clip.positionTracks)
        for (auto& k : t.keys)
            last = std::max(last, k.time);
    for (auto& e : clip.events)
        last = std::max(last, e.time);
    if (const Value* v = src.find("length", false)) {
        Scope s(*this, "length");
        clip.length = number(*v, "a length in seconds");
        if (clip.length < 0)
            fail("a length cannot be negative");
    } else {
        // Frames win over later keys: with 0.5 s of frames, a position key at 0.7 does not
        // lengthen the clip.
        clip.length = framesLength > 0 ? framesLength : last;
    }
    // Events past the end would never be crossed: keep them inside, and say so.
    for (auto& e : clip.events)
        if (e.time > clip.length + 1e-6f) {
            resources_.log().error(file_, ": ", where(), ": the event ", inQuotes(e.method), " at ", e.time,
                                   " s lies past the clip's length ", clip.length, " s; it fires at the end");
            e.time = clip.length;
        }
    return clip;
}

// The value key found first, in the order sprite, active, position, decides the track's kind, and
// one track object yields one track. The track is appended after all its keys are read, so one bad
// key drops the whole track.
void AnimReader::readTrack(const Value& v, AnimationClipDef& clip) {
    if (!v.isObject())
        fail("a track is an object");
    std::string target = string(v, "target", "");
    auto keysOf = [&](const char* key, auto&& readValue) {
        Scope s(*this, key);
        // The dereference relies on the caller having found this key already; keysOf must not be
        // called for a key that may be absent.
        const Value& keys = *v.find(key);
        if (!keys.isArray())
            fail("expected an array of [time, value] keys");
        for (size_t i = 0; i < keys.size(); ++i) {
            Scope si(*this, std::to_string(i));
            const Value& k = keys.asArray()[i];
            if (!k.isArray() || k.size() != 2)
                fail("a key is [time, value]");
            float time = number(k.asArray()[0], "a time in seconds");
            if (time < 0)
                fail("a key's time cannot be negative");
            // Runs with the key's index still in place_, so a bad value in the third sprite key is
            // reported under "sprite/2".
            readValue(time, k.asArray()[1]);
        }
    };
    if (v.find("sprite")) {
        SpriteTrack t{target, {}};
        keysOf("sprite", [&](float time, const Value& value) {
            if (!value.isString())
                fail("a sprite key holds a sprite path");
            t.keys.push_back({time, resources_.load<Sprite>(value.asString())});
        });
        clip.spriteTracks.push_back(std::move(t));
    } else if (v.find("active")) {
        if (target.empty())
            fail("an active track switches a child; the animator's own object would stop its animator");
        ActiveTrack t{target, {}};
        keysOf("active", [&](float time, const Value& value) {
            if (!value.isBool())
                fail("an active key holds true or false");
            t.keys.push_back({time, value.asBool()});
        });
        clip.activeTracks.push_back(std::move(t));
    } else if (v.find("position")) {
        PositionTrack t{target, KeyInterpolation::Step, {}};
        std::string interpolation = string(v, "interpolation", "step");
        if (interpolation == "linear")
            t.interpolation = KeyInterpolation::Linear;
        else if (interpolation != "step")
            fail("\"interpolation\" is \"step\" or \"linear\", not " + inQuotes(interpolation));
        keysOf("position", [&](float time, const Value& value) {
            if (!value.isArray() || value.size() < 2 || value.size() > 3)
                fail("a position key holds [x, y] or [x, y, z]");
            // Braces evaluate left to right, so x is checked before y. [1, 2] gives (1, 2, 0).
            Vec3 p{number(value.asArray()[0], "x"), number(value.asArray()[1], "y"),
                   value.size() > 2 ? number(value.asArray()[2], "z") : 0.0f};
            t.keys.push_back({time, p});
        });
        clip.positionTracks.push_back(std::move(t));
    } else {
        fail("a track animates \"sprite\", \"active\" or \"position\"");
    }
}

void AnimReader::readEvent(const Value& v, float fps, AnimationClipDef& clip) {
    if (!v.isObject())
        fail("an event is an object");
    ClipEvent e;
    e.method = string(v, "method", "");
    if (e.method.empty())
        fail("an event names its \"method\"");
    const Value* time = v.find("time");
    const Value* frame = v.find("frame");
    // Accepting both would need a rule for which one wins. With neither, the event falls at time
    // 0.
    if (time && frame)
        fail("an event has a \"time\" or a \"frame\", not both");
    if (frame) {
        Scope s(*this, "frame");
        if (!isWhole(*frame) || frame->asDouble() < 0)
            fail("a frame is an index from 0");
        if (fps <= 0)
            fail("an event at a frame needs the clip's \"fps\"");
        // Frame 6 at 12 fps becomes 0.5 s; the clip stores seconds and keeps no frame numbers for
        // its events.
        e.time = static_cast<float>(frame->asDouble()) / fps;
    } else {
        e.time = number(v, "time", 0);
        if (e.time < 0)
            fail("an event's time cannot be negative");
    }
    if (const Value* arg = v.find("arg")) {
        Scope s(*this, "arg");
        // Unlike most keys, a null "arg" is refused; to pass no argument, leave the key out.
        if (!arg->isNumber() && !arg->isString())
            fail("an argument is an int, a float or a string");
        e.arg = argFromValue(*arg);
        // "arg": 2.0 is written as a float on purpose.
        if (arg->isNumber() && !arg->isInt())
            e.arg = static_cast<float>(arg->asDouble());
    }
    clip.events.push_back(std::move(e));
}

// --- controllers ---

AnimatorParameter AnimReader::readParameter(const Value& v) {
    if (!v.isObject())
        fail("a parameter is an object");
    AnimatorParameter p;
    p.name = string(v, "name", "");
    if (p.name.empty())
        fail("a parameter has a \"name\"");
    std::string type = string(v, "type", "");
    const Value* def = v.find("default");
    // "type" has no default: a missing one reads as an empty string and is refused here.
    if (type != "float" && type != "int" && type != "bool" && type != "trigger") {
        Scope s(*this, "type");
        fail("\"type\" is \"float\", \"int\", \"bool\" or \"trigger\", not " + inQuotes(type));
    }
    // Stays open to the end of the function, so faults in any of the typed defaults below are
    // reported at "default". Without a default, p keeps the value it was constructed with.
    Scope s(*this, "default");
    if (type == "float") {
        p.type = ParameterType::Float;
        if (def)
            p.defaultValue.number = number(*def, "a number");
    } else if (type == "int") {
        p.type = ParameterType::Int;
        if (def) {
            if (!isWhole(*def))
                fail("expected a whole number");
            p.defaultValue.integer = static_cast<int>(def->asDouble());
        }
    } else {
        p.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
        if (def) {
            if (!def->isBool())
                fail("expected true or false");
            p.defaultValue.flag = def->asBool();
        }
    }
    return p;
}

// Resolves the parameter name to its index in def.parameters, so the parameters must be complete
// before any condition is read; changing their order afterwards would point conditions at the
// wrong one.
TransitionCondition AnimReader::readCondition(const Value& v, const AnimatorControllerDef& def) {
    if (!v.isObject())
        fail("a condition is an object");
    std::string name = string(v, "param", "");
    TransitionCondition c;
    c.parameter = -1;
    // Names are unique and non-empty, as readController and readParameter see to, so at most one
    // entry matches and a missing "param" matches none.
    for (size_t i = 0; i < def.parameters.size(); ++i)
        if (def.parameters[i].name == name)
            c.parameter = static_cast<int>(i);
    if (c.parameter < 0)
        fail("no parameter " + inQuotes(name));
    ParameterType type = def.parameters[static_cast<size_t>(c.parameter)].type;
    // Triggers and bools have an obvious test and may omit "mode". For numbers the default is
    // empty, which matches no entry in the table, so they have to name one.
    std::string mode = string(v, "mode",
                              type == ParameterType::Trigger ? "set"
                              : type == ParameterType::Bool  ? "true"
                                                             : "");
    struct ModeName {
        const char* name;
        ConditionMode mode;
    };
    static constexpr ModeName modes[] = {{"true", ConditionMode::True},
                                         {"false", ConditionMode::False},
                                         {"set", ConditionMode::Set},
                                         {"equals", ConditionMode::Equals},
                                         {"notEquals", ConditionMode::NotEquals},
                                         {"greater", ConditionMode::Greater},
                                         {"less", ConditionMode::Less}};
    bool known = false;
    for (auto& m : modes)
        if (mode == m.name) {
            c.mode = m.mode;
            known = true;
        }
    if (!known)
        fail("unknown condition \"mode\" " + inQuotes(mode));
    bool fits = false;
    // The mode is valid by itself but must also suit the type: "equals" is accepted for an int and
    // refused for a float, and "set" belongs to triggers.
    switch (type) {
    case ParameterType::Bool:
        fits = c.mode == ConditionMode::True || c.mode == ConditionMode::False;
        break;
    case ParameterType::Trigger:
        fits = c.mode == ConditionMode::Set;
        break;
    case ParameterType::Int:
        fits = c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEquals ||
               c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
        break;
    case ParameterType::Float:
        fits = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
        break;
    }
    if (!fits)
        fail("the mode " + inQuotes(mode) + " does not apply to the parameter " + inQuotes(name));
    if (type == ParameterType::Int || type == ParameterType::Float) {
        const Value* value = v.find("value");
        if (!value)
            fail("the condition needs a \"value\"");
        Scope s(*this, "value");
        // An int is compared with an int, so 2.5 is refused rather than cut to 2.
        if (type == ParameterType::Int) {
            if (!isWhole(*value))
                fail("expected a whole number");
            c.integer = static_cast<int>(value->asDouble());
        } else {
            c.number = number(*value, "a number");
        }
    }
    return c;
}

AnimatorTransition AnimReader::readTransition(const Value& v, const AnimatorControllerDef& def) {
    if (!v.isObject())
        fail("a transition is an object");
    // Turns a state name into its index in def.states. A state that was left out is not in that
    // list, so transitions to or from it fail here and are left out as well.
    auto stateNamed = [&](const char* key) {
        std::string name = string(v, key, "");
        for (size_t i = 0; i < def.states.size(); ++i)
            if (def.states[i].name == name)
                return static_cast<int>(i);
        Scope s(*this, key);
        fail("no state " + inQuotes(name));
    };
    AnimatorTransition t;
    // "any" is special for "from" alone. As "to" it fails the lookup, since readController lets no
    // state take that name.
    t.from = string(v, "from", "") == "any" ? AnimatorTransition::kAnyState : stateNamed("from");
    t.to = stateNamed("to");
    const Value& conditions = array(v, "conditions");
    for (size_t i = 0; i < conditions.size(); ++i) {
        // Conditions have no item() of their own: a bad one drops the whole transition. Keeping
        // the transition without it would let it fire when it should not.
        Scope s(*this, "conditions");
        Scope s2(*this, std::to_string(i));
        t.conditions.push_back(readCondition(conditions.asArray()[i], def));
    }
    // Giving "exitTime" is enough to switch it on; an explicit "hasExitTime" overrides that. With
    // neither, exitTime is 1 and hasExitTime false.
    t.hasExitTime = boolean(v, "hasExitTime", v.find("exitTime") != nullptr);
    t.exitTime = number(v, "exitTime", 1);
    t.duration = number(v, "duration", 0);
    t.fixedDuration = boolean(v, "fixedDuration", true);
    t.offset = number(v, "offset", 0);
    t.canTransitionToSelf = boolean(v, "canTransitionToSelf", false);
    if (t.exitTime < 0 || t.duration < 0 || t.offset < 0)
        fail("\"exitTime\", \"duration\" and \"offset\" cannot be negative");
    if (t.conditions.empty() && !t.hasExitTime)
        fail("a transition without conditions needs an exit time (it would fire every frame)");
    return t;
}

// Accepts a clip written inline as an object or a path to one. A fault that spoils an inline clip
// throws and so drops the state, while a path that yields no clip is logged and the state is kept
// with a null clip.
std::shared_ptr<const AnimationClip> AnimReader::readStateClip(const Value& v, const std::string& library,
                                                               const std::string& stateName) {
    Scope s(*this, "clip");
    if (v.isObject()) {
        auto clip = std::make_shared<AnimationClip>(readClip({&v, nullptr, nullptr, nullptr}));
        // An inline clip has no file of its own, so it is named after the graph and the state that
        // holds it.
        clip->setResourcePath(file_ + "#" + stateName);
        return clip;
    }
    if (!v.isString())
        fail("a clip is a clip path or a clip object");
    std::string path = v.asString();
    if (!path.empty() && path.front() == '#') {
        if (library.empty())
            fail("a clip path starting with '#' needs the graph's \"clips\" library");
        // "#atk1" with the library "Anim/Hero/clips" becomes "Anim/Hero/clips#atk1". Paths that do
        // not start with '#' ignore the library.
        path = library + path;
    }
    auto clip = resources_.load<AnimationClip>(path);
    if (!clip)
        resources_.log().error(file_, ": ", where(), ": the clip ", inQuotes(path),
                               " did not load; the state plays without it");
    return clip;
}

AnimatorControllerDef AnimReader::readController(const Value& doc) {
    if (!doc.isObject())
        fail("an animator graph is an object");
    AnimatorControllerDef def;
    const Value& params = array(doc, "parameters");
    for (size_t i = 0; i < params.size(); ++i)
        item("parameters/" + std::to_string(i), [&] {
            AnimatorParameter p = readParameter(params.asArray()[i]);
            // The first parameter of a name is kept and later ones are left out, which keeps the
            // name lookup in readCondition unambiguous. States follow the same rule below.
            for (auto& other : def.parameters)
                if (other.name == p.name)
                    fail("a second parameter " + inQuotes(p.name));
            def.parameters.push_back(std::move(p));
        });

    std::string library = string(doc, "clips", "");
    const Value& states = array(doc, "states");
    for (size_t i = 0; i < states.size(); ++i)
        item("states/" + std::to_string(i), [&] {
            const Value& sv = states.asArray()[i];
            if (!sv.isObject())
                fail("a state is an object");
            AnimatorState s;
            s.name = string(sv, "name", "");
            if (s.name.empty() || s.name == "any")
                fail("a state needs a \"name\" (and \"any\" means every state)");
            for (auto& other : def.states)
                if (other.name == s.name)
                    fail("a second state " + inQuotes(s.name));
            s.tag = string(sv, "tag", "");
            s.speed = number(sv, "speed", 1);
            if (s.speed < 0)
                fail("a state's \"speed\" cannot be negative");
            if (const Value* c = sv.find("clip"); c && !c->isNull())
                s.clip = readStateClip(*c, library, s.name);
            // Follows the clip's own loop flag unless the state sets "loop". The null test matters
            // because a state may have no clip; its default is then false.
            s.loop = boolean(sv, "loop", s.clip && s.clip->loop());
            def.states.push_back(std::move(s));
        });
    // Checked after the loop, so it also catches a graph whose states were all left out as faulty.
    if (def.states.empty())
        fail("an animator graph needs at least one state");

    if (std::string name = string(doc, "defaultState", ""); !name.empty()) {
        // Replaces the initial value with -1 so that a failed search can be told from index 0. The
        // index counts the states that loaded: if the first of three was left out, the second has
        // index 0.
        def.defaultState = -1;
        for (size_t i = 0; i < def.states.size(); ++i)
            if (def.states[i].name == name)
                def.defaultState = static_cast<int>(i);
        if (def.defaultState < 0) {
            Scope s(*this, "defaultState");
            fail("no state " + inQuotes(name));
        }
    }

    // Must come after parameters and states are final, because the stored indices point into both
    // lists.
    const Value& transitions = array(doc, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i)
        item("transitions/" + std::to_string(i),
             [&] { def.transitions.push_back(readTransition(transitions.asArray()[i], def)); });
    return def;
}

} // namespace engine
