#include "engine/resources/QuickJsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

void QuickJsonReader::skipSpace() {
    while (!atEnd()) {
        char c = text_[at_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++at_;
    }
}

bool QuickJsonReader::literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word)
        return false;
    at_ += word.size();
    return true;
}

bool QuickJsonReader::hex4(unsigned& out) {
    if (text_.size() - at_ < 4)
        return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        char c = text_[at_++];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        out = out * 16 + d;
    }
    return true;
}

// After the backslash.
bool QuickJsonReader::escape(std::string& out) {
    if (atEnd())
        return false;
    char c = text_[at_++];
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out += c;
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    unsigned unit = 0;
    if (!hex4(unit))
        return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return false; // a low surrogate with no high one before it
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A high surrogate: its low one must follow at once.
        unsigned low = 0;
        if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
            return false;
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        return true;
    }
    appendUtf8(out, unit);
    return true;
}

// One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates, nothing past
// U+10FFFF), from its lead byte.
bool QuickJsonReader::utf8(std::string& out) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text_[at_ + i]); };
    unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            lo = 0xA0;
        else if (lead == 0xED)
            hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F;
    } else {
        return false;
    }
    if (text_.size() - at_ < length)
        return false;
    if (byte(1) < lo || byte(1) > hi)
        return false;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return false;
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
}

bool QuickJsonReader::string(std::string& out) {
    ++at_; // the opening quote
    out.clear();
    for (;;) {
        // The plain run up to the next quote, backslash, control or non-ASCII byte, in one piece.
        size_t run = at_;
        while (run < text_.size()) {
            auto c = static_cast<unsigned char>(text_[run]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++run;
        }
        out.append(text_.substr(at_, run - at_));
        at_ = run;
        if (atEnd())
            return false;
        auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            ++at_;
            return true;
        }
        if (c < 0x20)
            return false; // a control character must be escaped
        if (c == '\\') {
            ++at_;
            if (!escape(out))
                return false;
        } else if (!utf8(out)) {
            return false;
        }
    }
}

bool QuickJsonReader::key(std::string& out) {
    if (peek() != '"' || !string(out))
        return false;
    skipSpace();
    if (peek() != ':')
        return false;
    ++at_;
    skipSpace();
    return true;
}

bool QuickJsonReader::number(Value& out) {
    size_t start = at_;
    bool negative = peek() == '-';
    if (negative)
        ++at_;
    // An integer part of one zero, or digits not starting with zero.
    if (peek() == '0') {
        ++at_;
    } else if (isDigit(peek())) {
        while (isDigit(peek()))
            ++at_;
    } else {
        return false;
    }
    bool integer = true;
    if (peek() == '.') {
        integer = false;
        ++at_;
        if (!isDigit(peek()))
            return false;
        while (isDigit(peek()))
            ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
        integer = false;
        ++at_;
        if (peek() == '+' || peek() == '-')
            ++at_;
        if (!isDigit(peek()))
            return false;
        while (isDigit(peek()))
            ++at_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (integer) {
        // The magnitude, unless it passes 64 bits (then it is read as a double below).
        uint64_t magnitude = 0;
        bool fits = true;
        for (const char* p = first + (negative ? 1 : 0); p < last; ++p) {
            auto d = static_cast<uint64_t>(*p - '0');
            if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) {
                fits = false;
                break;
            }
            magnitude = magnitude * 10 + d;
        }
        constexpr auto kMaxSigned = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        if (fits && !negative) {
            // Past the signed range a number keeps its size as a double, as the general reader's.
            out = magnitude <= kMaxSigned ? Value(static_cast<int64_t>(magnitude))
                                          : Value(static_cast<double>(magnitude));
            return true;
        }
        if (fits && magnitude <= kMaxSigned + 1) {
            out = Value(magnitude == kMaxSigned + 1 ? std::numeric_limits<int64_t>::min()
                                                    : -static_cast<int64_t>(magnitude));
            return true;
        }
    }
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || end != last)
        return false; // out of range (1e400, or too small to hold): the general reader says so
    out = Value(d);
    return true;
}

std::optional<Value> QuickJsonReader::read() {
    // The elements of the open containers are gathered on two stacks, one for arrays' values and one
    // for objects' members, and moved into their container when it closes, made at its size: one
    // allocation a container instead of one a doubling (a fight's load reads some ten thousand).
    struct Open {
        bool array;
        size_t first;    // where its elements begin on their stack
        std::string key; // an object's key of the value being read
    };
    std::vector<Open> open;
    std::vector<Value> values;
    std::vector<Value::Member> members;
    auto close = [&](Open& top) {
        if (top.array) {
            Value::Array a;
            a.reserve(values.size() - top.first);
            std::move(values.begin() + static_cast<std::ptrdiff_t>(top.first), values.end(),
                      std::back_inserter(a));
            values.resize(top.first);
            return Value(std::move(a));
        }
        Value::Object o;
        o.reserve(members.size() - top.first);
        std::move(members.begin() + static_cast<std::ptrdiff_t>(top.first), members.end(),
                  std::back_inserter(o));
        members.resize(top.first);
        return Value(std::move(o));
    };
    skipSpace();
    for (;;) {
        // A value starts here.
        Value v;
        char c = peek();
        if (c == '{' || c == '[') {
            if (static_cast<int>(open.size()) >= maxDepth_)
                return std::nullopt;
            ++at_;
            skipSpace();
            bool array = c == '[';
            open.push_back({array, array ? values.size() : members.size(), {}});
            char end = array ? ']' : '}';
            if (peek() != end) {
                if (!array && !key(open.back().key))
                    return std::nullopt;
                continue; // its first value
            }
            ++at_;
            v = close(open.back());
            open.pop_back();
        } else if (c == '"') {
            std::string s;
            if (!string(s))
                return std::nullopt;
            v = Value(std::move(s));
        } else if (c == 't' || c == 'f' || c == 'n') {
            if (literal("true"))
                v = Value(true);
            else if (literal("false"))
                v = Value(false);
            else if (literal("null"))
                v = Value();
            else
                return std::nullopt;
        } else if (!number(v)) {
            return std::nullopt;
        }
        // The value is whole: it goes into its container, and each closing bracket after it ends one
        // more value.
        for (;;) {
            if (open.empty()) {
                skipSpace();
                if (!atEnd())
                    return std::nullopt; // something after the document
                return v;
            }
            Open& top = open.back();
            if (top.array)
                values.push_back(std::move(v));
            else
                members.emplace_back(std::move(top.key), std::move(v));
            skipSpace();
            char next = peek();
            if (next == ',') {
                ++at_;
                skipSpace();
                if (!top.array && !key(top.key))
                    return std::nullopt;
                break; // the next value
            }
            if (next != (top.array ? ']' : '}'))
                return std::nullopt;
            ++at_;
            v = close(top);
            open.pop_back();
        }
    }
}

} // namespace engine
