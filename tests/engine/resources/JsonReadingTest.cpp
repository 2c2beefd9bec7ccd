// The one reading path of data files: its limits and the messages it gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Reflection.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// nested(3) is "[[[]]]".
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// nestedObjects(2, "k") is {"k":{"k":1}}. The key is pasted in as it stands, so it must not hold
// characters that JSON escapes.
std::string nestedObjects(int depth, const std::string& key) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"" + key + "\":";
    return s + "1" + std::string(static_cast<size_t>(depth), '}');
}

// Returns the message of the LoadError, or an empty string when the text parses. Other exceptions
// pass through and fail the test. The name is fixed, so expected messages start with "level.json".
std::string failure(std::string_view text, const JsonLimits& limits = {}) {
    try {
        parseJson(text, "level.json", limits);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReadingTest, BadTextNamesTheFileLineAndJsonPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> fragments;
    };
    // Lines and columns count from 1: the 129th bracket is the first past 128 levels, hence
    // "1:129". Places are JSON pointers, where '~' is written ~0 and '/' ~1, so the key "a/~b"
    // shows as "a~1~0b".
    const Case cases[] = {
        {"a syntax error",
         "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}",
         {"level.json:3:", "at /objects/0/name:", "syntax error"}},
        {"a number past a double's range",
         R"({"events": [{"frame": 1}, {"frame": 1e400}]})",
         {"level.json:1:", "at /events/1/frame:", "the number 1e400 is out of range"}},
        {"a negative one", R"([-1e999])", {"at /0:", "-1e999 is out of range"}},
        {"nesting deeper than the limit",
         nested(50000),
         {"level.json:1:129:", "nests deeper than 128 levels"}},
        {"objects nested too deep, keys escaped in the place",
         nestedObjects(130, "a/~b"),
         {"at /a~1~0b/a~1~0b/", "nests deeper than 128 levels"}},
        {"truncated text", R"({"name": "fight", "objects": [)", {"at /objects/0:"}},
        {"an empty file", "", {"level.json:1:1:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = failure(c.text);
        ASSERT_FALSE(message.empty());
        for (auto& f : c.fragments)
            EXPECT_NE(message.find(f), std::string::npos) << message;
    }
}

TEST(JsonReadingTest, DocumentsUpToTheLimitsRead) {
    // The depth limit is inclusive: 128 levels read and 129 do not. The third check shows that a
    // limit passed in replaces the default, as five levels fail against four.
    EXPECT_NO_THROW(parseJson(nested(JsonLimits::kDefaultMaxDepth), "deep.json"));
    EXPECT_FALSE(failure(nested(JsonLimits::kDefaultMaxDepth + 1)).empty());
    EXPECT_FALSE(failure(nested(5), JsonLimits{1000, 4}).empty());

    // Two brackets and 100 spaces are 102 bytes. A limit of exactly 102 lets them through and 101
    // refuses them, so spaces count like other bytes.
    std::string big = "[" + std::string(100, ' ') + "]";
    EXPECT_NO_THROW(parseJson(big, "big.json", JsonLimits{big.size(), 8}));
    std::string message = failure(big, JsonLimits{big.size() - 1, 8});
    EXPECT_NE(message.find("level.json: 102 bytes, more than the 101"), std::string::npos) << message;
}

TEST(JsonReadingTest, NumbersKeepTheirSizeAndOrder) {
    Value v = parseJson(R"({"z": 18446744073709551615, "a": -9223372036854775808, "m": 1e300})", "n.json");
    ASSERT_EQ(v.asObject().size(), 3u);
    EXPECT_EQ(v.asObject()[0].first, "z") << "objects keep their written order";
    // Past the signed range a number stays large instead of wrapping negative.
    EXPECT_FALSE(v.find("z")->isInt());
    // A double cannot hold 2^64 - 1 exactly; the value read and the literal both round to 2^64.
    EXPECT_DOUBLE_EQ(v.find("z")->asDouble(), 18446744073709551615.0);
    EXPECT_EQ(v.find("a")->asInt(), INT64_MIN);
    // Converting a huge double to an integer saturates instead of being undefined.
    EXPECT_EQ(v.find("m")->asInt(), INT64_MAX);
    EXPECT_EQ(Value(-1e300).asInt(), INT64_MIN);
}

TEST(JsonReadingTest, FilesAreReadNoFurtherThanTheLimit) {
    // A device that never ends stops at the limit instead of filling memory.
    try {
        // 1 << 16 is the 65536 of the message.
        readJsonFile("/dev/zero", JsonLimits{1 << 16, 8});
        ADD_FAILURE() << "read /dev/zero";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("/dev/zero is larger than the 65536 bytes"), std::string::npos)
            << e.what();
    }
    // A missing file throws the same type as one that is too large, so one handler covers both.
    EXPECT_THROW(readJsonFile("/no/such/file.json"), ResourceError);

    // The process id keeps test runs going on at the same time from sharing a file.
    auto file =
        std::filesystem::temp_directory_path() / ("bladeband-json-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"ok": [1, 2]})";
    EXPECT_EQ(readJsonFile(file).find("ok")->size(), 2u);
    // The text is 14 bytes long, so a limit of 5 refuses a file that has just been read under the
    // default.
    EXPECT_THROW(readJsonFile(file, JsonLimits{5, 8}), ResourceError);
    std::filesystem::remove(file);
}

} // namespace
