#include <gtest/gtest.h>

#include "engine/render/TextTextureCache.h"

using namespace engine;

namespace {

TEST(TextTextureCacheTest, KeepsRecentStringsAndDropsTheLeastRecentlyUsed) {
    TextTextureCache cache(2);
    int made = 0;
    auto make = [&](const std::string& text, const TextStyle&) {
        ++made;
        return std::make_shared<Texture>(text, 1, 1);
    };
    TextStyle style{"DejaVuSans.ttf", 20, 0};
    auto a = cache.get("a", style, make);
    auto b = cache.get("b", style, make);
    EXPECT_EQ(cache.get("a", style, make), a); // a is now the most recent
    cache.get("c", style, make);               // so b goes
    EXPECT_EQ(made, 3);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get("a", style, make), a);
    EXPECT_NE(cache.get("b", style, make), b); // made again
    EXPECT_EQ(made, 4);
}

TEST(TextTextureCacheTest, TheStyleIsPartOfTheKeyAndFailuresAreNotCached) {
    TextTextureCache cache;
    int made = 0;
    auto make = [&](const std::string& text, const TextStyle&) {
        ++made;
        return std::make_shared<Texture>(text, 1, 1);
    };
    auto plain = cache.get("7", TextStyle{"A.ttf", 20, 0}, make);
    EXPECT_NE(cache.get("7", TextStyle{"A.ttf", 20, 1}, make), plain);
    EXPECT_NE(cache.get("7", TextStyle{"A.ttf", 21, 0}, make), plain);
    EXPECT_NE(cache.get("7", TextStyle{"B.ttf", 20, 0}, make), plain);
    EXPECT_EQ(made, 4);
    auto none = [](const std::string&, const TextStyle&) { return std::shared_ptr<const Texture>(); };
    EXPECT_FALSE(cache.get("x", TextStyle{}, none));
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.made(), 4u);
}

TEST(TextTextureCacheTest, PlacesAreReusedThroughManyValuesAndAfterAClear) {
    // Three places, a stream of counter values: every lookup must find its own string's texture,
    // whether its place was spare, taken from the oldest entry, or freed by a clear.
    TextTextureCache cache(3);
    auto make = [](const std::string& text, const TextStyle&) {
        return std::make_shared<Texture>(text, 1, 1);
    };
    TextStyle style{"DejaVuSans-Bold.ttf", 36, 2};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int v = 0; v < 40; ++v) {
            std::string value = "-" + std::to_string(v % 7) + std::string(static_cast<size_t>(v % 5), '0');
            auto t = cache.get(value, style, make);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->file(), value);
            EXPECT_EQ(cache.get(value, style, make), t) << "found again at once";
            EXPECT_LE(cache.size(), 3u);
        }
        cache.clear();
        EXPECT_EQ(cache.size(), 0u);
    }
    // A key far longer than the room kept for it still works.
    std::string longText(300, 'x');
    EXPECT_EQ(cache.get(longText, style, make)->file(), longText);
    EXPECT_EQ(cache.get(longText, style, make)->file(), longText);
}

} // namespace
