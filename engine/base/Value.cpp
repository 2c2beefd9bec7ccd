/*
 * Reads and edits the variant behind a document value. Lookups such as find() and size() answer
 * mildly for a wrong type, while the conversions, set() and push() go through std::get, which
 * throws std::bad_variant_access. A null becomes a container on its first set() or push(), so
 * nested data can be built without preparing it.
 */
#include "engine/base/Value.h"

#include <limits>

namespace engine {

const char* Value::typeName() const {
    // The cases follow the order of the alternatives in data_; reordering the variant means
    // reordering these.
    switch (data_.index()) {
    case 0:
        return "null";
    case 1:
        return "boolean";
    case 2:
        return "integer";
    case 3:
        return "number";
    case 4:
        return "string";
    case 5:
        return "array";
    default:
        return "object";
    }
}

int64_t Value::asInt() const {
    if (auto* d = std::get_if<double>(&data_)) {
        // Out of range (1e300) saturates: converting it as it stands is undefined.
        constexpr double kLimit = 9223372036854775808.0; // 2^63
        // Written as a negation so that NaN, which fails every comparison, lands here too and
        // gives 0.
        if (!(*d > -kLimit))
            return *d != *d ? 0 : std::numeric_limits<int64_t>::min();
        if (*d >= kLimit)
            return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(*d);
    }
    return std::get<int64_t>(data_);
}

double Value::asDouble() const {
    if (auto* i = std::get_if<int64_t>(&data_))
        return static_cast<double>(*i);
    // Integers beyond 2^53 may have been rounded by the conversion above.
    return std::get<double>(data_);
}

const Value* Value::find(std::string_view key) const {
    auto* obj = std::get_if<Object>(&data_);
    if (!obj)
        return nullptr;
    for (auto& [k, v] : *obj)
        if (k == key)
            return &v;
    return nullptr;
}

Value& Value::set(std::string key, Value v) {
    if (isNull())
        data_ = Object{};
    auto& obj = std::get<Object>(data_);
    // A linear search keeps member order and replaces a duplicate in place. The returned reference
    // lasts until a later addition moves the vector.
    for (auto& [k, existing] : obj)
        if (k == key)
            return existing = std::move(v);
    obj.emplace_back(std::move(key), std::move(v));
    return obj.back().second;
}

Value& Value::push(Value v) {
    if (isNull())
        data_ = Array{};
    auto& arr = std::get<Array>(data_);
    arr.push_back(std::move(v));
    return arr.back();
}

size_t Value::size() const {
    if (auto* a = std::get_if<Array>(&data_))
        return a->size();
    if (auto* o = std::get_if<Object>(&data_))
        return o->size();
    return 0;
}

} // namespace engine
