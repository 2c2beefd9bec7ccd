/*
 * Covers the path from a resource path to a loaded asset: the type asked for decides which file is
 * read, a repeated load returns the cached object, and a folder load returns its assets in name
 * order. Each test builds its own TestWorld and reads failures back from that world's error log,
 * except for require, which throws.
 */
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(ResourcesTest, ResolvesExtensionsByTypeAndCaches) {
    TestWorld tw;
    auto text = tw->resources().load<TextAsset>("text/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello\n");
    EXPECT_EQ(text->resourcePath(), "text/hello");
    // Compares addresses, not contents. The first handle is still held, so a second copy could not
    // reuse its address.
    EXPECT_EQ(tw->resources().load<TextAsset>("text/hello").get(), text.get()) << "cached";
    EXPECT_TRUE(tw->resources().load<Template>("Prefabs/spawned"));
}

TEST(ResourcesTest, FolderLoadsAreSortedByName) {
    TestWorld tw;
    auto all = tw->resources().loadAll<TextAsset>("text/folder");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->resourcePath(), "text/folder/a");
    EXPECT_EQ(all[1]->resourcePath(), "text/folder/b");
    EXPECT_EQ(all[2]->resourcePath(), "text/folder/c10");
    EXPECT_TRUE(tw->resources().loadAll<TextAsset>("text/nothing-here").empty());
}

TEST(ResourcesTest, MissingAndEscapingPathsAreLoggedErrorsNotCrashes) {
    TestWorld tw;
    for (const char* bad : {"text/missing", "../CMakeLists", "/etc/passwd", "text/../../../etc/passwd", ""}) {
        // Emptied on each pass, so an error found below belongs to this path and not to the one
        // before.
        tw.clearLog();
        EXPECT_FALSE(tw->resources().load<TextAsset>(bad)) << bad;
        EXPECT_FALSE(tw.errors().empty()) << bad;
    }
    EXPECT_THROW(tw->resources().require<TextAsset>("text/missing"), ResourceError);
}

TEST(ResourcesTest, MalformedTemplateNamesFileAndLine) {
    TestWorld tw;
    EXPECT_FALSE(tw->resources().load<Template>("Prefabs/broken"));
    ASSERT_FALSE(tw.errors().empty());
    EXPECT_NE(tw.errors().front().find("broken.json:3:"), std::string::npos) << tw.errors().front();
}

} // namespace
