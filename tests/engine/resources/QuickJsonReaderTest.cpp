// The quick way through parseJson must read every good text exactly as the general reader does, and
// give up (for the general reader to name the fault) on everything that reader refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/resources/Json.h"
#include "engine/resources/QuickJsonReader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// What the general reader makes of a document: the same parser's events, built up as parseJson's
// builder does (objects keep a repeated key twice; integers in the signed range stay integers, a
// larger non-negative one becomes a double).
class Reference {
public:
    using json = nlohmann::ordered_json;
    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t i) { return add(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(json::number_unsigned_t u) {
        return add(u > static_cast<uint64_t>(INT64_MAX) ? Value(static_cast<double>(u))
                                                        : Value(static_cast<int64_t>(u)));
    }
    bool number_float(json::number_float_t d, const json::string_t&) { return add(Value(d)); }
    bool string(json::string_t& s) { return add(Value(s)); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool key(json::string_t& k) {
        keys_.back() = k;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        ADD_FAILURE() << "the general reader refused it: " << e.what();
        return false;
    }
    Value root;

private:
    bool add(Value v) {
        if (open_.empty())
            root = std::move(v);
        else if (open_.back().isArray())
            open_.back().push(std::move(v));
        else
            open_.back().asObject().emplace_back(keys_.back(), std::move(v));
        return true;
    }
    bool open(Value container) {
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        Value done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return add(std::move(done));
    }
    std::vector<Value> open_;
    std::vector<std::string> keys_;
};

Value generalReader(const std::string& text) {
    Reference r;
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &r);
    return r.root;
}

std::optional<Value> quick(std::string_view text, int maxDepth = JsonLimits::kDefaultMaxDepth) {
    return QuickJsonReader(text, maxDepth).read();
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(QuickJsonReaderTest, EveryShippedDataFileReadsTheQuickWayAsTheGeneralReaderReadsIt) {
    namespace fs = std::filesystem;
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(testing_support::assetsDir())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::string text = fileText(entry.path());
        std::optional<Value> read = quick(text);
        ASSERT_TRUE(read) << entry.path() << " fell back to the general reader";
        EXPECT_EQ(*read, generalReader(text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "no data files under " << testing_support::assetsDir();
}

TEST(QuickJsonReaderTest, NumbersStringsAndLayoutReadAsTheGeneralReaderReadsThem) {
    const char* cases[] = {
        // integers at the edges of 64 bits: in range they stay integers, past it they are doubles
        "[0, -0, 7, -7, 9223372036854775807, -9223372036854775808]",
        "[9223372036854775808, -9223372036854775809, 18446744073709551615, 18446744073709551616]",
        "[123456789012345678901234567890, -123456789012345678901234567890]",
        // doubles, correctly rounded from their text
        "[-0.0, 0.1, 1E3, 1e-3, 1e+3, 123.456e-7, 2.2250738585072014e-308, 1.7976931348623157e308]",
        "[0.30000000000000004, 3.141592653589793238462643383279, 1.5e300, 4e-320]",
        // strings: escapes, surrogate pairs, a NUL, raw UTF-8 of two, three and four bytes
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4e2d\uFFFF", "\ud83d\ude00", "x\u0000y"])",
        "[\"\xc3\xa9\", \"\xe6\x89\x91\xe8\xa1\x97\xe5\x95\x8a\", \"\xf0\x9f\x98\x80\", "
        "\"\xf4\x8f\xbf\xbf\"]",
        // layout: space of every kind, empty and nested containers, a bare value
        " \t\r\n{ \"a\" : [ ] , \"b\" : { } , \"c\" : [ [ [ 1 ] ] , { \"d\" : null } ] } \n",
        "true",
        "\"just a string\"",
        "[true, false, null]",
    };
    for (const char* text : cases) {
        std::optional<Value> read = quick(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, generalReader(text)) << text;
    }
}

TEST(QuickJsonReaderTest, ARepeatedKeyIsKeptTwiceInOrderAsTheGeneralReaderKeepsIt) {
    const std::string text = R"({"a": 1, "b": 2, "a": 3})";
    std::optional<Value> read = quick(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, generalReader(text));
    ASSERT_EQ(read->asObject().size(), 3u);
    EXPECT_EQ(read->asObject()[2].first, "a");
    EXPECT_EQ(read->asObject()[2].second, Value(3));
}

TEST(QuickJsonReaderTest, WhatTheGeneralReaderRefusesTheQuickWayLeavesToIt) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a leading zero", "01"},
        {"a point with no digits after it", "1."},
        {"a point with no digits before it", ".5"},
        {"a sign alone", "-"},
        {"a plus sign", "+1"},
        {"an exponent with no digits", "1e"},
        {"a number out of range", "[1e400]"},
        {"a comma before a bracket", "[1,]"},
        {"a comma before a brace", R"({"a": 1,})"},
        {"a key that is no string", "{a: 1}"},
        {"no colon", R"({"a" 1})"},
        {"a cut literal", "tru"},
        {"a literal's wrong case", "True"},
        {"a raw tab in a string", "\"a\tb\""},
        {"an unknown escape", R"("\x41")"},
        {"a short \\u escape", R"("\u12")"},
        {"a lone high surrogate", R"("\ud800")"},
        {"a high surrogate before a plain escape", R"("\ud800\n")"},
        {"a lone low surrogate", R"("\udc00")"},
        {"an overlong two-byte form", "\"\xc0\x80\""},
        {"an overlong three-byte form", "\"\xe0\x80\x80\""},
        {"a surrogate in UTF-8", "\"\xed\xa0\x80\""},
        {"past U+10FFFF", "\"\xf4\x90\x80\x80\""},
        {"a continuation byte alone", "\"\x80\""},
        {"a sequence cut by the end", "\"\xe6\x89"},
        {"an unclosed string", "\"abc"},
        {"an unclosed array", "[1, 2"},
        {"a mismatched bracket", "[1}"},
        {"something after the document", "{} x"},
        {"two documents", "1 2"},
        {"an empty text", ""},
        {"only space", " \n "},
        {"a comment", "// x\n1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(quick(c.text)) << c.name;
        EXPECT_THROW(parseJson(c.text, "x.json"), LoadError) << c.name;
    }
}

TEST(QuickJsonReaderTest, PastTheDepthLimitATinyNumberOrAByteOrderMarkTheGeneralReaderDecides) {
    EXPECT_TRUE(quick("[[[1]]]", 3));
    EXPECT_FALSE(quick("[[[1]]]", 2));
    EXPECT_FALSE(quick(R"({"a": {"b": 1}})", 1));
    // The general reader skips a byte order mark; the quick way leaves such a text to it.
    const std::string marked = "\xef\xbb\xbf{\"a\": 1}";
    EXPECT_FALSE(quick(marked));
    EXPECT_EQ(parseJson(marked, "x.json"), quick(R"({"a": 1})"));
    // A number too small for a double is zero to the general reader.
    EXPECT_FALSE(quick("[1e-400]"));
    EXPECT_EQ(parseJson("[1e-400]", "x.json"), quick("[0.0]"));
}

// Damaged copies of shipped files: each byte changed, dropped or doubled at a seeded place. Whatever
// the quick way makes of one, the general reader makes the same; what the general reader refuses,
// the quick way leaves to it.
TEST(QuickJsonReaderTest, DamagedFilesReadTheSameOrFallToTheGeneralReader) {
    namespace fs = std::filesystem;
    std::vector<std::string> texts;
    for (const char* file : {"Scenes/fight.json", "Anim/Hero/hero_clips.json", "Prefabs/UI/HeroBlood.json"})
        texts.push_back(fileText(fs::path(testing_support::assetsDir()) / "resources" / file));
    const char bytes[] = {'{', '}', '[', ']', ',', ':',    '"',    '\\',   '-', '.',
                          'e', '0', '9', ' ', 'u', '\x80', '\xc3', '\xed', '\0'};
    uint64_t state = 12345;
    auto next = [&](uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % n;
    };
    int quickReads = 0, refused = 0;
    for (int i = 0; i < 600; ++i) {
        std::string text = texts[next(texts.size())];
        ASSERT_FALSE(text.empty());
        for (int edits = 1 + static_cast<int>(next(3)); edits > 0; --edits) {
            size_t at = next(text.size());
            switch (next(3)) {
            case 0:
                text[at] = bytes[next(sizeof bytes)];
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, text[at]);
            }
        }
        std::optional<Value> read = quick(text);
        bool general = true;
        Value expected;
        try {
            expected = parseJson(text, "x.json");
        } catch (const LoadError&) {
            general = false;
        }
        if (read) {
            ++quickReads;
            ASSERT_TRUE(general) << "the quick way took a text the general reader refuses:\n" << text;
            ASSERT_EQ(*read, generalReader(text)) << text;
        } else if (!general) {
            ++refused;
        }
    }
    EXPECT_GT(quickReads, 20) << "edits inside strings still read";
    EXPECT_GT(refused, 20);
}
