/*
 * Picks, at compile time, the code that turns a Value into a field of a given type and back.
 * Codecs for plain values check the data through the helpers in namespace codec; those for vectors
 * and optionals hand the contained value to its own type's codec, so nested types work by
 * recursion; handles and assets are looked up through the LoadContext. Data of the wrong kind
 * throws LoadError. Writing needs no context, since references go out as paths.
 */
#pragma once
// How reflected fields are read from data and written to dumps. A codec per field type:
//
//   template <> struct FieldCodec<MyType> {
//       static void read(const Value& v, MyType& out, LoadContext& ctx); // throws LoadError
//       static Value write(const MyType& v);
//   };
//
// Built in: bool, integers, floats, strings, Vec2, Vec3, Quat (Euler degrees), Color, Rect,
// enumerations (by name when the enum has an enumNames() overload found by lookup, or by value),
// std::vector and std::optional of any of these (null reads as an empty optional and an empty one
// writes null), object and component handles (by path), assets (by resource path; a vector of
// assets may also name a folder), and CallList.
//
// Enumeration names:   constexpr auto enumNames(Mood) {
//                          return std::array{engine::EnumName<Mood>{"Calm", Mood::Calm}, ...};
//                      }

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/core/CallList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/LoadContext.h"

namespace engine {

// Pairs a name with its enumerator. The name is a view, so its text must outlive the table; string
// literals do.
template <class E> struct EnumName {
    std::string_view name;
    E value;
};

namespace codec {
// Marked noreturn so that callers can end a branch with it and need no return or assignment after
// it.
[[noreturn]] void fail(const std::string& expected, const Value& got);
double number(const Value& v);
// A number whose size is at most `limit` (a float's largest, for float fields): 1e300 would become
// infinity in a float and poison every sum it reaches.
double finite(const Value& v, double limit);
std::vector<float> floats(const Value& v, size_t minCount, size_t maxCount, const char* what);
Value objectRef(const GameObject* o);
GameObject* resolveObject(const Value& v, LoadContext& ctx);
std::shared_ptr<const Asset> loadAsset(std::type_index type, const Value& v, LoadContext& ctx);
std::vector<std::shared_ptr<const Asset>> loadAssets(std::type_index type, const Value& v, LoadContext& ctx);
} // namespace codec

// Chosen only for a type without a specialization. The condition depends on T, so the assertion
// fires when such a type is used and not as soon as the header is parsed.
template <class T> struct FieldCodec { static_assert(sizeof(T) == 0, "no FieldCodec for this field type"); };

template <> struct FieldCodec<bool> {
    static void read(const Value& v, bool& out, LoadContext&) {
        // Numbers are accepted too: 0 is false and any other number is true.
        if (v.isBool())
            out = v.asBool();
        else if (v.isNumber())
            out = v.asDouble() != 0;
        else
            codec::fail("a boolean", v);
    }
    static Value write(bool v) { return Value(v); }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static void read(const Value& v, T& out, LoadContext&) {
        if constexpr (std::is_integral_v<T>) {
            // A whole number written as a float passes: 3.0 fits an integer field, 3.5 does not.
            // Data that is no number at all gets past this test and is refused by codec::number
            // below.
            if (v.isNumber() && !v.isInt() && v.asDouble() != std::floor(v.asDouble()))
                codec::fail("a whole number", v);
            // Compared as doubles, so 1e300 is refused before any conversion (which would be undefined).
            double d = codec::number(v);
            // For a uint8_t field 255 passes while 256 and -1 throw, where a bare cast would wrap
            // them to 0 and 255.
            if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                throw LoadError("the number " + std::to_string(d) + " is out of range for this field");
            // Integers are taken from asInt and not from d, since a double holds every whole
            // number exactly only up to 2^53: 9007199254740993 would come out as 9007199254740992.
            out = v.isInt() ? static_cast<T>(v.asInt()) : static_cast<T>(d);
        } else {
            // For a float the limit is about 3.4e38, so 1e39 throws; for a double only infinities
            // and NaN are refused.
            out = static_cast<T>(codec::finite(v, static_cast<double>(std::numeric_limits<T>::max())));
        }
    }
    static Value write(T v) {
        if constexpr (std::is_integral_v<T>)
            return Value(static_cast<int64_t>(v));
        else
            return Value(static_cast<double>(v));
    }
};

template <> struct FieldCodec<std::string> {
    static void read(const Value& v, std::string& out, LoadContext&) {
        if (!v.isString())
            codec::fail("a string", v);
        out = v.asString();
    }
    static Value write(const std::string& v) { return Value(v); }
};

template <> struct FieldCodec<Vec2> {
    static void read(const Value& v, Vec2& out, LoadContext&) {
        auto f = codec::floats(v, 2, 2, "[x, y]");
        out = {f[0], f[1]};
    }
    static Value write(Vec2 v) { return Value(Value::Array{Value(v.x), Value(v.y)}); }
};

template <> struct FieldCodec<Vec3> {
    static void read(const Value& v, Vec3& out, LoadContext&) {
        // Two numbers are enough: [1, 2] gives (1, 2, 0).
        auto f = codec::floats(v, 2, 3, "[x, y, z]");
        out = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
    static Value write(Vec3 v) { return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)}); }
};

template <> struct FieldCodec<Quat> {
    static void read(const Value& v, Quat& out, LoadContext&) {
        // A single number is the angle about z: 90 reads the same as [0, 0, 90].
        if (v.isNumber()) {
            out = Quat::euler(0, 0, static_cast<float>(codec::finite(v, std::numeric_limits<float>::max())));
            return;
        }
        auto f = codec::floats(v, 3, 3, "Euler angles [x, y, z]");
        out = Quat::euler(f[0], f[1], f[2]);
    }
    // Goes out as three angles, the form read takes back. They may differ from the angles first
    // given, as one rotation has several sets of Euler angles.
    static Value write(Quat q) { return FieldCodec<Vec3>::write(q.toEuler()); }
};

template <> struct FieldCodec<Color> {
    static void read(const Value& v, Color& out, LoadContext& ctx);
    // Written as numbers and not as "#RRGGBBAA", which would round each channel to a step of
    // 1/255.
    static Value write(Color c) {
        return Value(Value::Array{Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
    }
};

template <> struct FieldCodec<Rect> {
    static void read(const Value& v, Rect& out, LoadContext&) {
        auto f = codec::floats(v, 4, 4, "[x, y, width, height]");
        out = {f[0], f[1], f[2], f[3]};
    }
    static Value write(Rect r) {
        return Value(Value::Array{Value(r.x), Value(r.y), Value(r.width), Value(r.height)});
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void read(const Value& v, E& out, LoadContext&) {
        if (v.isNumber()) {
            out = static_cast<E>(static_cast<std::underlying_type_t<E>>(v.asInt()));
            return;
        }
        // E{} only selects the overload. For an enum without enumNames this block is left out at
        // compile time, and a string then ends in the failure below.
        if constexpr (requires { enumNames(E{}); }) {
            if (v.isString()) {
                for (auto& n : enumNames(E{}))
                    if (n.name == v.asString()) {
                        out = n.value;
                        return;
                    }
                std::string names;
                for (auto& n : enumNames(E{}))
                    names += (names.empty() ? "" : ", ") + std::string(n.name);
                throw LoadError("unknown name \"" + v.asString() + "\" (expected one of " + names + ")");
            }
        }
        codec::fail("an enumeration value", v);
    }
    static Value write(E v) {
        if constexpr (requires { enumNames(E{}); }) {
            // When two names share a value, the first in the table is written.
            for (auto& n : enumNames(E{}))
                if (n.value == v)
                    return Value(std::string(n.name));
        }
        // A value without a name goes out as its number, which read accepts even for an enum with
        // names.
        return Value(static_cast<int64_t>(v));
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const Value& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.isArray())
            codec::fail("an array", v);
        // Filled apart from out, so an element that throws leaves the field's old content in
        // place. T must be default constructible, as the items exist before they are read.
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            LoadContext::Scope scope(ctx, std::to_string(i));
            FieldCodec<T>::read(v.asArray()[i], items[i], ctx);
        }
        out = std::move(items);
    }
    static Value write(const std::vector<T>& v) {
        Value::Array a;
        a.reserve(v.size());
        for (auto& e : v)
            a.push_back(FieldCodec<T>::write(e));
        return Value(std::move(a));
    }
};

template <class T> struct FieldCodec<std::optional<T>> {
    static void read(const Value& v, std::optional<T>& out, LoadContext& ctx) {
        // Null is decided here and does not reach T's codec, so an optional handle reads null as
        // an empty optional, not as one holding an empty handle.
        if (v.isNull()) {
            out.reset();
            return;
        }
        // Read into a local first, so a failure leaves the optional as it was.
        T value{};
        FieldCodec<T>::read(v, value, ctx);
        out = std::move(value);
    }
    static Value write(const std::optional<T>& v) { return v ? FieldCodec<T>::write(*v) : Value(); }
};

template <> struct FieldCodec<Handle<GameObject>> {
    static void read(const Value& v, Handle<GameObject>& out, LoadContext& ctx) {
        out = Handle<GameObject>(codec::resolveObject(v, ctx));
    }
    static Value write(const Handle<GameObject>& h) { return codec::objectRef(h.get()); }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Handle<T>> {
    static void read(const Value& v, Handle<T>& out, LoadContext& ctx) {
        // The data names only the object; the component is found by the field's type. An object
        // without a T is therefore an error, while null data just empties the handle.
        GameObject* o = codec::resolveObject(v, ctx);
        if (!o) {
            out = nullptr;
            return;
        }
        T* c = o->getComponent<T>();
        if (!c)
            throw LoadError("the object \"" + o->path() + "\" has no component of the type this field needs");
        out = Handle<T>(c);
    }
    static Value write(const Handle<T>& h) { return codec::objectRef(h ? &h->gameObject() : nullptr); }
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<std::shared_ptr<const T>> {
    static void read(const Value& v, std::shared_ptr<const T>& out, LoadContext& ctx) {
        // loadAsset works by type index and returns the base type, so the cast brings back T. Null
        // data passes through as a null pointer; a failed load has already thrown.
        out = std::dynamic_pointer_cast<const T>(codec::loadAsset(typeid(T), v, ctx));
    }
    static Value write(const std::shared_ptr<const T>& a) { return a ? Value(a->resourcePath()) : Value(); }
};

// More specialized than the codec for std::vector<T> above, so the compiler prefers it for lists
// of assets; that is what lets a folder path stand for the list.
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<std::vector<std::shared_ptr<const T>>> {
    static void read(const Value& v, std::vector<std::shared_ptr<const T>>& out, LoadContext& ctx) {
        // Emptied before loading, so a load that throws leaves the field empty, unlike the general
        // vector codec, which keeps the old items.
        out.clear();
        for (auto& a : codec::loadAssets(typeid(T), v, ctx))
            out.push_back(std::dynamic_pointer_cast<const T>(a));
    }
    // The result is an array of paths even when the list was read from a folder.
    static Value write(const std::vector<std::shared_ptr<const T>>& v) {
        Value::Array a;
        for (auto& e : v)
            a.push_back(FieldCodec<std::shared_ptr<const T>>::write(e));
        return Value(std::move(a));
    }
};

// Each call must have a "method"; "target", "component" and "arg" may be left out.
template <> struct FieldCodec<CallList> {
    static void read(const Value& v, CallList& out, LoadContext& ctx);
    static Value write(const CallList& v);
};

} // namespace engine
