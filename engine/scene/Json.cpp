/*
 * Converts between JSON text and engine Values by way of nlohmann's ordered_json, whose types
 * callers do not see. parseJson parses the text and then copies the tree recursively into Values;
 * toJson copies it the other way and prints it. A syntax error leaves parseJson as a LoadError
 * carrying the source name, line and column.
 */
#include "engine/scene/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace engine {

namespace {
Value fromNlohmann(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return {};
    case nlohmann::json::value_t::boolean:
        return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return Value(j.get<int64_t>());
    // The parser marks integers without a minus sign as unsigned: 5 comes here and -5 to the
    // signed case above, and both are handed on as int64_t.
    case nlohmann::json::value_t::number_unsigned:
        return Value(static_cast<int64_t>(j.get<uint64_t>()));
    case nlohmann::json::value_t::number_float:
        return Value(j.get<double>());
    case nlohmann::json::value_t::string:
        return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (auto& e : j)
            a.push_back(fromNlohmann(e));
        return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
        Value::Object o;
        o.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it)
            o.emplace_back(it.key(), fromNlohmann(it.value()));
        return Value(std::move(o));
    }
    // The remaining kinds, binary and discarded, do not come out of parsing JSON text.
    default:
        return {};
    }
}

nlohmann::ordered_json toNlohmann(const Value& v) {
    if (v.isNull())
        return nullptr;
    if (v.isBool())
        return v.asBool();
    // Tested before isNumber, which holds for integers too; as a double, 5 would be printed as
    // 5.0.
    if (v.isInt())
        return v.asInt();
    if (v.isNumber())
        return v.asDouble();
    if (v.isString())
        return v.asString();
    if (v.isArray()) {
        // Created as an array from the start: a default json value is null, so an empty array
        // would print as null instead of []. The object below is made the same way for {}.
        auto a = nlohmann::ordered_json::array();
        for (auto& e : v.asArray())
            a.push_back(toNlohmann(e));
        return a;
    }
    auto o = nlohmann::ordered_json::object();
    for (auto& [k, e] : v.asObject())
        o[k] = toNlohmann(e);
    return o;
}

// The offset counts from 0, and columns count bytes, not characters. In "{\n  x" offset 4 is the x
// and gives "2:3".
std::string lineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}
} // namespace

Value parseJson(std::string_view text, const std::string& source) {
    // Objects keep their written order, which is the order fields are applied in.
    try {
        auto j = nlohmann::ordered_json::parse(text.begin(), text.end());
        return fromNlohmann(j);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Keeps what follows the first "; " of the library's message, which drops its own prefix
        // and position; a message without one stays whole.
        if (auto pos = what.find("; "); pos != std::string::npos)
            what = what.substr(pos + 2);
        // e.byte counts from 1, so it is lowered to an offset from 0; a 0 is kept, as the unsigned
        // subtraction would wrap.
        throw LoadError(source + ":" + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what);
    }
}

std::string toJson(const Value& value, int indent) {
    return toNlohmann(value).dump(indent);
}

} // namespace engine
