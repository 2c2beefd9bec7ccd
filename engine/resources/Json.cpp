#include "engine/resources/Json.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/LoadError.h"
#include "engine/resources/FileReader.h"
#include "engine/resources/QuickJsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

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

// One JSON pointer segment: "~" and "/" are escaped as "~0" and "~1".
std::string pointerSegment(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Builds engine values straight from the parser's events. Nothing recurses, so the depth a document
// may have is the limit's, not the stack's; going past the limit stops the parse at once.
class ValueBuilder {
public:
    using json = nlohmann::ordered_json;

    explicit ValueBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t i) { return add(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(json::number_unsigned_t u) {
        // Past the signed range the number keeps its size as a double rather than wrapping negative.
        if (u > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return add(Value(static_cast<double>(u)));
        return add(Value(static_cast<int64_t>(u)));
    }
    bool number_float(json::number_float_t d, const json::string_t&) { return add(Value(d)); }
    bool string(json::string_t& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return add(Value()); }

    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool key(json::string_t& k) {
        open_.back().key = std::move(k);
        open_.back().hasKey = true;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        position_ = position;
        if (e.id == 406) { // a number the parser cannot hold
            reason_ = "the number " + token + " is out of range";
        } else {
            // "[json.exception.parse_error.101] parse error at line 3, column 14: syntax error ...":
            // the line and column are given our way, the reason is kept.
            std::string what = e.what();
            if (auto column = what.find("column "); column != std::string::npos) {
                if (auto colon = what.find(": ", column); colon != std::string::npos)
                    what = what.substr(colon + 2);
            } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
                what = what.substr(bracket + 2);
            }
            reason_ = what;
        }
        place_ = where();
        return false;
    }

    Value take() { return std::move(root_); }
    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }
    const std::string& place() const { return place_; }
    // Where the parser stopped; 0 when the builder stopped it (the depth limit), see tooDeep().
    size_t position() const { return position_; }
    bool tooDeep() const { return tooDeep_; }

private:
    struct Open {
        Value value;
        std::string key;
        bool hasKey = false;
    };

    // The JSON pointer of the value being read now.
    std::string where() const {
        // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string at -O2.
        std::string out;
        for (const Open& o : open_) {
            if (o.value.isArray()) {
                out += '/';
                out += std::to_string(o.value.size());
            } else if (o.hasKey) {
                out += '/';
                out += pointerSegment(o.key);
            }
        }
        return out.empty() ? "/" : out;
    }

    bool add(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Open& top = open_.back();
        if (top.value.isArray()) {
            top.value.asArray().push_back(std::move(v));
        } else {
            top.value.asObject().emplace_back(std::move(top.key), std::move(v));
            top.key.clear();
            top.hasKey = false;
        }
        return true;
    }

    bool open(Value container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            tooDeep_ = true;
            reason_ = "nests deeper than " + std::to_string(maxDepth_) + " levels";
            place_ = where();
            return false;
        }
        open_.push_back({std::move(container), {}, false});
        return true;
    }

    bool close() {
        Value done = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(done));
    }

    int maxDepth_;
    std::vector<Open> open_;
    Value root_;
    std::string reason_;
    std::string place_;
    size_t position_ = 0;
    bool tooDeep_ = false;
};

// Where the depth limit stopped the parse: the byte after the opening bracket that went too deep.
size_t openingPastDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

} // namespace

Value parseJson(std::string_view text, const std::string& source, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw LoadError(source + ": " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " a data file may have");
    // Well-formed text takes the quick way; anything else is read again by the general reader below,
    // which says what is wrong and where.
    if (std::optional<Value> quick = QuickJsonReader(text, limits.maxDepth).read())
        return std::move(*quick);
    // Objects keep their written order, which is the order fields are applied in.
    ValueBuilder builder(limits.maxDepth);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.failed()) {
        size_t byte = builder.tooDeep() ? openingPastDepth(text, limits.maxDepth) : builder.position();
        throw LoadError(source + ":" + lineAndColumn(text, byte > 0 ? byte - 1 : 0) + ": at " +
                        builder.place() + ": " + builder.reason());
    }
    return builder.take();
}

Value readJsonFile(const FileReader& reader, const std::filesystem::path& file, const JsonLimits& limits) {
    constexpr size_t kMost = static_cast<size_t>(std::numeric_limits<int64_t>::max());
    std::string text = reader.readAll(file.string(), static_cast<int64_t>(std::min(limits.maxBytes, kMost)));
    return parseJson(text, file.string(), limits);
}

Value readJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
    return parseJson(readTextFile(file, limits.maxBytes), file.string(), limits);
}

namespace {
nlohmann::ordered_json toNlohmann(const Value& v) {
    if (v.isNull())
        return nullptr;
    if (v.isBool())
        return v.asBool();
    if (v.isInt())
        return v.asInt();
    if (v.isNumber())
        return v.asDouble();
    if (v.isString())
        return v.asString();
    if (v.isArray()) {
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
} // namespace

std::string toJson(const Value& value, int indent) {
    return toNlohmann(value).dump(indent);
}

} // namespace engine
