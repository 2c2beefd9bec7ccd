#pragma once
// The reflection table of a component type: its name, how to make one, the fields that data may set
// and the methods that clips, delayed calls, messages, button bindings and the host may call by name.
//
//   struct Spinner : engine::Component {
//       float speed = 90;
//       void Spin(float degrees);
//       static void reflect(engine::TypeBuilder<Spinner>& t) {
//           t.field("speed", &Spinner::speed);
//           t.method("Spin", &Spinner::Spin);
//       }
//   };
//   world.types().add<Spinner>("Spinner");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/base/LoadError.h"
#include "engine/base/Value.h"

namespace engine {

class Component;
class LoadContext;

// The optional argument of a call by name.
using Arg = std::variant<std::monostate, int, float, std::string>;
std::string argToString(const Arg& arg);
Value argToValue(const Arg& arg);
Arg argFromValue(const Value& v);

enum class ArgKind { None, Int, Float, String };

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Value&, LoadContext&)> read;
    std::function<Value(const Component&)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

namespace detail {
// One address per C++ type, the key of TypeInfo's answers to "is it a T?".
template <class T> inline constexpr char typeKey = 0;
} // namespace detail

// Whether the components of one type are of another C++ type (a base or an interface), asked once per
// pair with a dynamic_cast and then remembered: finding components by type runs many times a frame,
// and a dynamic_cast across a hierarchy compares type names. Main thread only, as components are.
class KindCache {
public:
    // The remembered answer for the key, or -1 when it was never asked.
    int find(const void* key) const {
        for (auto& k : kinds_)
            if (k.key == key)
                return k.isA ? 1 : 0;
        return -1;
    }
    void remember(const void* key, bool isA) const { kinds_.push_back({key, isA}); }

private:
    struct Kind {
        const void* key;
        bool isA;
    };
    mutable std::vector<Kind> kinds_;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    KindCache kinds; // filled by componentCast (Component.h)
    // Whether the type has frame hooks of its own: the world keeps a list of live components a hook
    // and calls only those (most components have none of the three, and a fight has hundreds live).
    // True unless the type is known to lack the hook.
    bool fixedUpdates = true;
    bool updates = true;
    bool lateUpdates = true;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n)
                return &f;
        return nullptr;
    }
    const MethodInfo* method(std::string_view n) const {
        for (auto& m : methods)
            if (m.name == n)
                return &m;
        return nullptr;
    }
};

namespace detail {
int argAsInt(const Arg& a);
float argAsFloat(const Arg& a);
std::string argAsString(const Arg& a);
} // namespace detail

template <class T> struct FieldCodec; // see FieldCodec.h

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Adds the fields and methods of a base component type.
    template <class Base> TypeBuilder& inherit() {
        TypeBuilder<Base> base(info_);
        Base::reflect(base);
        return *this;
    }

    template <class F, class Owner> TypeBuilder& field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        removeField(name);
        info_.fields.push_back({std::move(name),
                                [member](Component& c, const Value& v, LoadContext& ctx) {
                                    FieldCodec<F>::read(v, static_cast<T&>(c).*member, ctx);
                                },
                                [member](const Component& c) {
                                    return FieldCodec<F>::write(static_cast<const T&>(c).*member);
                                }});
        return *this;
    }

    template <class R, class Owner> TypeBuilder& method(std::string name, R (Owner::*fn)()) {
        return add(std::move(name), ArgKind::None,
                   [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class R, class Owner> TypeBuilder& method(std::string name, R (Owner::*fn)(int)) {
        return add(std::move(name), ArgKind::Int,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsInt(a)); });
    }
    template <class R, class Owner> TypeBuilder& method(std::string name, R (Owner::*fn)(float)) {
        return add(std::move(name), ArgKind::Float,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsFloat(a)); });
    }
    template <class R, class Owner> TypeBuilder& method(std::string name, R (Owner::*fn)(std::string)) {
        return add(std::move(name), ArgKind::String,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsString(a)); });
    }
    template <class R, class Owner>
    TypeBuilder& method(std::string name, R (Owner::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::String,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsString(a)); });
    }

private:
    TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
        std::erase_if(info_.methods, [&](const MethodInfo& m) { return m.name == name; });
        info_.methods.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    void removeField(const std::string& name) {
        std::erase_if(info_.fields, [&](const FieldInfo& f) { return f.name == name; });
    }

    TypeInfo& info_;
};

} // namespace engine
