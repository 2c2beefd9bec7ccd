/*
 * Holds the checks and lookups that the field codecs share, and the codecs for colours and call
 * lists. The codec functions turn a loosely typed Value into numbers, objects or assets, and throw
 * LoadError when it has the wrong shape or names something that cannot be found. References go
 * through the LoadContext, which knows the scene, the local root and the resources, so an object
 * has to exist before a path to it is read.
 */
#include "engine/scene/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace engine::codec {

void fail(const std::string& expected, const Value& got) {
    throw LoadError("expected " + expected + ", found " + got.typeName());
}

double number(const Value& v) {
    if (!v.isNumber())
        fail("a number", v);
    return v.asDouble();
}

double finite(const Value& v, double limit) {
    double d = number(v);
    // Written as a negated "<=" because a comparison with NaN is false: NaN is refused this way
    // along with infinities and numbers beyond the limit.
    if (!(std::fabs(d) <= limit))
        throw LoadError("the number " + std::to_string(d) + " is out of range for this field");
    return d;
}

std::vector<float> floats(const Value& v, size_t minCount, size_t maxCount, const char* what) {
    std::vector<float> out;
    if (v.isArray()) {
        for (auto& e : v.asArray())
            out.push_back(static_cast<float>(finite(e, std::numeric_limits<float>::max())));
    } else if (v.isObject()) {
        // The fixed key order makes the result independent of the order in the data: {"y": 2, "x":
        // 1} gives [1, 2]. Keys other than these four are passed over.
        for (const char* k : {"x", "y", "z", "w"})
            if (auto* e = v.find(k))
                out.push_back(static_cast<float>(finite(*e, std::numeric_limits<float>::max())));
    } else {
        fail(what, v);
    }
    if (out.size() < minCount || out.size() > maxCount)
        throw LoadError(std::string("expected ") + what + ", found " + std::to_string(out.size()) +
                        " numbers");
    return out;
}

Value objectRef(const GameObject* o) {
    return o ? Value(o->path()) : Value();
}

// Null means no object and is allowed, while a path that finds nothing throws, so an empty
// reference is not confused with a broken one.
GameObject* resolveObject(const Value& v, LoadContext& ctx) {
    if (v.isNull())
        return nullptr;
    if (!v.isString())
        fail("an object path", v);
    GameObject* o = ctx.findObject(v.asString());
    if (!o)
        throw LoadError("no object at the path \"" + v.asString() + "\"");
    return o;
}

std::shared_ptr<const Asset> loadAsset(std::type_index type, const Value& v, LoadContext& ctx) {
    if (v.isNull())
        return nullptr;
    if (!v.isString())
        fail("a resource path", v);
    // loadAs is told not to throw, so a failure arrives as null and becomes a LoadError here, as
    // other bad field data does.
    auto asset = ctx.resources().loadAs(type, v.asString(), false);
    if (!asset)
        throw LoadError("cannot load the resource \"" + v.asString() + "\"");
    return asset;
}

std::vector<std::shared_ptr<const Asset>> loadAssets(std::type_index type, const Value& v, LoadContext& ctx) {
    if (v.isString()) // a folder: every asset of the type in it
        return ctx.resources().loadAllAs(type, v.asString());
    if (!v.isArray())
        fail("an array of resource paths or a folder", v);
    std::vector<std::shared_ptr<const Asset>> out;
    for (size_t i = 0; i < v.size(); ++i) {
        LoadContext::Scope scope(ctx, std::to_string(i));
        // A null element stays in the list as a null asset, so the later ones keep their
        // positions.
        out.push_back(loadAsset(type, v.asArray()[i], ctx));
    }
    return out;
}

} // namespace engine::codec

namespace engine {

static float hexByte(std::string_view s) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end is checked too:
    // "1g" would otherwise pass as 1. "80" gives 128 / 255, about 0.502.
    if (ec != std::errc() || p != s.data() + s.size())
        throw LoadError("bad colour digits \"" + std::string(s) + "\"");
    return static_cast<float>(value) / 255.0f;
}

void FieldCodec<Color>::read(const Value& v, Color& out, LoadContext&) {
    if (v.isString()) {
        std::string_view s = v.asString();
        if (!s.empty() && s.front() == '#')
            s.remove_prefix(1);
        // Checked before the substr calls, which then stay in range. "#FF8000" becomes (1, 0.502,
        // 0) with alpha 1.
        if (s.size() != 6 && s.size() != 8)
            throw LoadError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + v.asString() + "\"");
        out = {hexByte(s.substr(0, 2)), hexByte(s.substr(2, 2)), hexByte(s.substr(4, 2)),
               s.size() == 8 ? hexByte(s.substr(6, 2)) : 1.0f};
        return;
    }
    auto f = codec::floats(v, 3, 4, "a colour [r, g, b, a]");
    out = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

void FieldCodec<CallList>::read(const Value& v, CallList& out, LoadContext& ctx) {
    if (!v.isArray())
        codec::fail("an array of calls", v);
    // Reading replaces the old calls and does not add to them.
    out.bindings.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        LoadContext::Scope scope(ctx, std::to_string(i));
        const Value& e = v.asArray()[i];
        if (!e.isObject())
            codec::fail("a call {\"target\", \"component\", \"method\", \"arg\"}", e);
        CallBinding b;
        const Value* method = e.find("method");
        if (!method || !method->isString())
            throw LoadError("a call needs a \"method\" name");
        b.method = method->asString();
        // A missing target means the local root, while an explicit null means no object.
        // targetPath keeps the path as it was written.
        if (auto* target = e.find("target")) {
            b.target = Handle<GameObject>(codec::resolveObject(*target, ctx));
            b.targetPath = target->isString() ? target->asString() : "";
        } else {
            b.target = Handle<GameObject>(ctx.localRoot());
        }
        if (auto* comp = e.find("component"); comp && comp->isString())
            b.component = comp->asString();
        if (auto* arg = e.find("arg"))
            b.arg = argFromValue(*arg);
        out.bindings.push_back(std::move(b));
    }
}

Value FieldCodec<CallList>::write(const CallList& v) {
    Value::Array a;
    for (auto& b : v.bindings) {
        Value e = Value::object();
        // Written even when null: read takes a missing target as the local root, so leaving it out
        // would turn a call without a target into a call on that root.
        e.set("target", codec::objectRef(b.target.get()));
        if (!b.component.empty())
            e.set("component", b.component);
        e.set("method", b.method);
        if (!std::holds_alternative<std::monostate>(b.arg))
            e.set("arg", argToValue(b.arg));
        a.push_back(std::move(e));
    }
    return Value(std::move(a));
}

} // namespace engine
