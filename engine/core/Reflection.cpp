/*
 * Converts the argument of a call by name to and from text, data values and the type a method
 * takes. The wrappers made by TypeBuilder call the detail functions, so an argument of another
 * type is converted rather than refused.
 */
#include "engine/core/Reflection.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string argToString(const Arg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Prints six decimals: 1.5 becomes "1.500000".
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, arg);
}

Value argToValue(const Arg& arg) {
    struct V {
        Value operator()(std::monostate) const { return {}; }
        Value operator()(int i) const { return Value(i); }
        Value operator()(float f) const { return Value(f); }
        Value operator()(const std::string& s) const { return Value(s); }
    };
    return std::visit(V{}, arg);
}

Arg argFromValue(const Value& v) {
    // Tested before isNumber so that whole numbers stay int. A bool becomes 1 or 0, and kinds not
    // listed here give an empty argument.
    if (v.isInt())
        return static_cast<int>(v.asInt());
    if (v.isNumber())
        return static_cast<float>(v.asDouble());
    if (v.isString())
        return v.asString();
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    return std::monostate{};
}

namespace detail {
int argAsInt(const Arg& a) {
    if (auto* i = std::get_if<int>(&a))
        return *i;
    // Drops the fraction: 2.9 gives 2.
    if (auto* f = std::get_if<float>(&a))
        return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&a)) {
        int v = 0;
        // Reads the leading digits and ignores the rest, so "12px" gives 12. Text without a
        // leading number, or one too large for int, leaves v at 0.
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0;
}
float argAsFloat(const Arg& a) {
    if (auto* f = std::get_if<float>(&a))
        return *f;
    if (auto* i = std::get_if<int>(&a))
        return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&a)) {
        // from_chars reads a full stop as the decimal point whatever the locale.
        float v = 0;
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    // A call without an argument passes zero to a method that takes a number.
    return 0;
}
std::string argAsString(const Arg& a) {
    return argToString(a);
}
} // namespace detail

} // namespace engine
