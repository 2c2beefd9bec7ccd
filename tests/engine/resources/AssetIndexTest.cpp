// The asset index: its rules for what ships, its reading, the build's generator agreeing with the
// scanner, the shipped index matching the tree, and Resources answering from it (a file outside the
// index is missing, an entry without its file is a stale index).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/resources/AssetIndex.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// A temporary folder that lives as long as its object, so each test can change files freely
// without touching the real assets or another test's tree.
class TempTree {
public:
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "bladeband-index-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern is the folder's path only
        // after this call has succeeded.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
    }
    ~TempTree() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    // Streams do not create folders, so the parents are made first. An existing file is replaced,
    // and the temporary stream closes at the end of its statement, so the text is on file when
    // write returns.
    void write(const std::string& relative, const std::string& text = "x") const {
        fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Gives the bytes untranslated, which the byte for byte comparison needs. A file that cannot
    // be opened reads as an empty string.
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the build's generator on the tree.
    int generate() const {
        // The quotes keep paths with spaces in one piece, and CMake wants -DROOT before -P for the
        // script to see it. All output is discarded, so the exit status is the only sign of
        // failure a caller gets.
        std::string command = std::string("\"") + BLADEBAND_CMAKE + "\" -DROOT=\"" + root_.string() +
                              "\" -P \"" + BLADEBAND_SOURCE_DIR + "/cmake/AssetIndex.cmake\" >/dev/null 2>&1";
        return std::system(command.c_str());
    }

private:
    fs::path root_;
};

TEST(AssetIndexTest, LeavesOutWhatThePackagerDrops) {
    struct Case {
        const char* path;
        bool shipped;
    };
    // A leading '.' or a trailing '~' drops a path wherever it stands, in a folder's name or the
    // file's. An empty path or an empty part, as in "a//b", is refused too.
    const Case cases[] = {
        {"xml/HeroInfo.xml", true},
        {"Sound/hero/step_01.wav", true},
        {"a b/c d.json", true},
        {"_notes.txt", true}, // only folders starting with '_' are dropped
        {".gitkeep", false},
        {"Sprites/.DS_Store", false},
        {".hidden/file.png", false},
        {"Scenes/menu.json~", false},
        {"backup~/menu.json", false},
        {"_drafts/menu.json", false},
        {"Scenes/_old/menu.json", false},
        {"", false},
        {"a//b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetIndex::packaged(c.path), c.shipped) << c.path;
}

TEST(AssetIndexTest, AnswersFoldersAndTheirFiles) {
    // Seven names go in and "a/x.json" is there twice, which leaves six.
    AssetIndex index({"b/z.png", "a/x.json", "a/sub/y.json", "a/x.png", "ab/w.json", "top.txt", "a/x.json"});
    EXPECT_EQ(index.files().size(), 6u) << "sorted, duplicates dropped";
    EXPECT_EQ(index.filesIn("a"), (std::vector<std::string>{"a/x.json", "a/x.png"})) << "not a/sub, not ab";
    EXPECT_EQ(index.filesIn("a/"), index.filesIn("a"));
    EXPECT_EQ(index.filesIn(""), std::vector<std::string>{"top.txt"});
    EXPECT_TRUE(index.filesIn("a/x.json").empty()) << "a file is no folder";
    struct Case {
        const char* folder;
        bool exists;
    };
    // "a/s" is only the beginning of "a/sub": a folder has to match up to a slash, not merely as a
    // prefix of the text. The empty name is the root.
    for (const Case& c : {Case{"a", true}, Case{"a/sub", true}, Case{"ab", true}, Case{"a/s", false},
                          Case{"c", false}, Case{"", true}})
        EXPECT_EQ(index.hasFolder(c.folder), c.exists) << c.folder;
    EXPECT_TRUE(index.contains("a/sub/y.json"));
    EXPECT_FALSE(index.contains("a/sub"));
}

TEST(AssetIndexTest, TextThatIsNoIndexIsAClearError) {
    // From the outside in: no JSON, no object at the top, "files" not an array, an entry that is
    // no string, an empty entry, an absolute path.
    const char* cases[] = {
        "not json",         "[\"a.png\"]",         "{\"files\": \"a.png\"}",
        "{\"files\": [1]}", "{\"files\": [\"\"]}", "{\"files\": [\"/etc/passwd\"]}",
    };
    for (const char* text : cases) {
        try {
            AssetIndex::parse(text, "res/index.json");
            // Reached only when parse threw nothing. ADD_FAILURE does not stop the test, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("index"), std::string::npos) << e.what();
        }
    }
    // Names given out of order come back sorted, and an index with no files at all is still a
    // valid one.
    AssetIndex round = AssetIndex::parse(AssetIndex({"b.png", "a/c.json"}).toJson(), "x");
    EXPECT_EQ(round.files(), (std::vector<std::string>{"a/c.json", "b.png"}));
    EXPECT_TRUE(AssetIndex::parse(AssetIndex().toJson(), "empty").files().empty());
}

// The CMake script and AssetIndex::scan apply the same rules in two separate places. A change to
// what is left out, to the order or to the layout of the text must be made in both, or this
// comparison fails.
TEST(AssetIndexTest, TheBuildsGeneratorWritesWhatTheScannerSees) {
    TempTree tree;
    for (const char* f :
         {"Scenes/build.json", "Scenes/menu.json", "Sprites/Hero/idle.png", "Sprites/Hero/idle.json",
          "a b/c d.txt", "Nested/deep/er/file.wav", "Sprites/.DS_Store", "Scenes/menu.json~",
          "_drafts/x.json", "Prefabs/index.json", "\xe6\x89\x91.txt"})
        tree.write(f);
    tree.write("index.json", "an old index that is replaced");
    ASSERT_EQ(tree.generate(), 0);
    std::string written = tree.read("index.json");
    AssetIndex scanned = AssetIndex::scan(tree.root());
    EXPECT_EQ(written, scanned.toJson()) << "byte for byte";
    EXPECT_TRUE(scanned.contains("Prefabs/index.json")) << "only the root's index is left out";
    EXPECT_FALSE(scanned.contains("index.json"));
    EXPECT_FALSE(scanned.contains("_drafts/x.json"));
    // Eleven files were written besides the root's index; .DS_Store, the name ending in '~' and
    // the _drafts file drop out, which leaves eight.
    EXPECT_EQ(scanned.files().size(), 8u);

    // Unchanged tree: the file is left alone (no rebuild churn); a new file: it is rewritten.
    fs::file_time_type before = fs::last_write_time(tree.root() / "index.json");
    // Moves the file's time an hour back, so that a rewrite would show even where the clock is
    // coarse. The time is then read again, as the file system may round what it stores.
    fs::last_write_time(tree.root() / "index.json", before - std::chrono::hours(1));
    before = fs::last_write_time(tree.root() / "index.json");
    ASSERT_EQ(tree.generate(), 0);
    EXPECT_EQ(fs::last_write_time(tree.root() / "index.json"), before);
    tree.write("Scenes/fight.json");
    ASSERT_EQ(tree.generate(), 0);
    EXPECT_TRUE(AssetIndex::parse(tree.read("index.json"), "index").contains("Scenes/fight.json"));
}

TEST(AssetIndexTest, TheGeneratorRefusesNamesItCannotWrite) {
    TempTree tree;
    // A quote in a name would need escaping in the index. Generator and scanner both refuse it, so
    // they cannot disagree about how it is written.
    tree.write("say \"hi\".txt");
    EXPECT_NE(tree.generate(), 0);
    EXPECT_THROW(AssetIndex::scan(tree.root()), ResourceError);
}

TEST(AssetIndexTest, TheShippedIndexListsExactlyTheShippedFiles) {
    // This one looks at the real assets, so it depends on the build having made the index.
    fs::path root = fs::path(testing_support::assetsDir()) / "resources";
    std::ifstream in(root / AssetIndex::kFileName, std::ios::binary);
    ASSERT_TRUE(in) << "no asset index; the build makes it";
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AssetIndex shipped = AssetIndex::parse(text, "assets/resources/index.json");
    AssetIndex tree = AssetIndex::scan(root);
    // Both directions are needed: the first loop finds files the index lacks, the second entries
    // whose file is gone. Each name is reported on its own.
    for (auto& f : tree.files())
        EXPECT_TRUE(shipped.contains(f)) << f << " is missing from the index: rebuild";
    for (auto& f : shipped.files())
        EXPECT_TRUE(tree.contains(f)) << f << " is in the index but not in the tree: rebuild";
}

// Resources over a tree with an index.
class IndexedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.write("text/a.txt", "A");
        tree_.write("text/b.txt", "B");
        tree_.write("text/sub/c.txt", "C");
        tree_.write("Prefabs/p.json", R"({"name": "p"})");
        index({"text/a.txt", "text/b.txt", "text/sub/c.txt", "Prefabs/p.json"});
    }
    // Writes exactly the names given, not what is on disk, so a test can make the index and the
    // tree disagree. It replaces the index written before.
    void index(std::vector<std::string> files) {
        tree_.write(AssetIndex::kFileName, AssetIndex(std::move(files)).toJson());
    }
    TempTree tree_;
};

TEST_F(IndexedResourcesTest, ListsAndLoadsFromTheIndex) {
    TestWorld tw(tree_.root().string());
    ASSERT_TRUE(tw->resources().index());
    auto all = tw->resources().loadAll<TextAsset>("text");
    // text/sub/c.txt is indexed too, but loadAll takes only the folder's own files, in the index's
    // sorted order.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->text(), "A");
    EXPECT_EQ(all[1]->text(), "B");
    EXPECT_TRUE(tw->resources().folderExists("text/sub"));
    EXPECT_TRUE(tw->resources().load<Template>("Prefabs/p"));
    EXPECT_TRUE(tw.errors().empty());
}

TEST_F(IndexedResourcesTest, AFileOutsideTheIndexIsMissingAndSaysSo) {
    // Both files are written after the index and not added to it.
    tree_.write("text/new.txt", "N");
    tree_.write("text/late/d.txt", "D");
    TestWorld tw(tree_.root().string());
    EXPECT_EQ(tw->resources().loadAll<TextAsset>("text").size(), 2u) << "new.txt is not listed";
    EXPECT_FALSE(tw->resources().folderExists("text/late"));
    EXPECT_FALSE(tw->resources().load<TextAsset>("text/new"));
    // One error for three questions: listing a folder and asking whether one exists stay silent,
    // and only the failed load logs.
    ASSERT_EQ(tw.errors().size(), 1u);
    EXPECT_NE(tw.errors()[0].find("\"text/new\""), std::string::npos) << tw.errors()[0];
    EXPECT_NE(tw.errors()[0].find("asset index"), std::string::npos) << tw.errors()[0];
}

TEST_F(IndexedResourcesTest, AnEntryWithoutItsFileIsAStaleIndex) {
    // Removed before the world is made, while the index goes on listing it. The other entries keep
    // working, as the load of text/a shows.
    fs::remove(tree_.root() / "text/b.txt");
    TestWorld tw(tree_.root().string());
    EXPECT_TRUE(tw->resources().load<TextAsset>("text/a"));
    EXPECT_FALSE(tw->resources().load<TextAsset>("text/b"));
    ASSERT_EQ(tw.errors().size(), 1u);
    EXPECT_NE(tw.errors()[0].find("stale"), std::string::npos) << tw.errors()[0];
    EXPECT_NE(tw.errors()[0].find("b.txt"), std::string::npos) << tw.errors()[0];
    EXPECT_THROW(tw->resources().require<TextAsset>("text/b"), ResourceError);
}

TEST_F(IndexedResourcesTest, ABrokenIndexFailsEveryLookupWithItsReason) {
    // Cut off in the middle of the array, so it does not parse.
    tree_.write(AssetIndex::kFileName, "{\"files\": [");
    TestWorld tw(tree_.root().string());
    EXPECT_FALSE(tw->resources().load<TextAsset>("text/a"));
    EXPECT_TRUE(tw->resources().loadAll<TextAsset>("text").empty());
    // text/a.txt is on disk, yet the lookups do not fall back to it. Each of the two leaves at
    // least one error giving the reason, not just the first.
    ASSERT_GE(tw.errors().size(), 2u);
    EXPECT_NE(tw.errors()[0].find("broken asset index"), std::string::npos) << tw.errors()[0];
    EXPECT_NE(tw.errors()[1].find("broken asset index"), std::string::npos) << tw.errors()[1];
}

TEST_F(IndexedResourcesTest, ClearingTheCacheReadsTheIndexAgain) {
    TestWorld tw(tree_.root().string());
    // Has the lookup fail once under the old index, before the file exists.
    EXPECT_TRUE(tw->resources().resolve<TextAsset>("text/new").empty());
    tree_.write("text/new.txt", "N");
    index({"text/a.txt", "text/b.txt", "text/new.txt"});
    // Comes after both the file and the new index are written, so the next lookup reads them as
    // they now stand.
    tw->resources().clearCache();
    auto text = tw->resources().load<TextAsset>("text/new");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "N");
}

// Paths with a fragment (a sheet's frames) resolve their file once between them while the index
// holds; clearing the cache or a new root resolves them afresh.
TEST_F(IndexedResourcesTest, FragmentsOfOneFileShareItsLookupUntilTheRootChanges) {
    TestWorld tw(tree_.root().string());
    auto first = tw->resources().load<TextAsset>("text/a#one");
    auto second = tw->resources().load<TextAsset>("text/a#two");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "each fragment is an asset of its own";
    EXPECT_EQ(second->text(), "A");
    // The miss is met under one fragment and the file later found under another, so a remembered
    // miss for the file must go with the cache.
    EXPECT_FALSE(tw->resources().load<TextAsset>("text/late#one"));
    tree_.write("text/late.txt", "L");
    index({"text/a.txt", "text/late.txt"});
    tw->resources().clearCache();
    auto late = tw->resources().load<TextAsset>("text/late#two");
    ASSERT_TRUE(late) << "once the cache is cleared, a file missing before is found";
    EXPECT_EQ(late->text(), "L");

    TempTree other;
    // "Z" tells the two roots apart: text/a was already looked up under the old one, and a kept
    // result would give "A". setRoot alone has to drop it, as clearCache is not called here.
    other.write("text/a.txt", "Z");
    other.write(AssetIndex::kFileName, AssetIndex({"text/a.txt"}).toJson());
    tw->resources().setRoot(other.root());
    auto moved = tw->resources().load<TextAsset>("text/a#three");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->text(), "Z") << "read from the new root";
}

TEST(LooseResourcesTest, AFolderWithoutAnIndexIsLookedUpOnDiskAndSaysSo) {
    TempTree tree;
    tree.write("text/a.txt", "A");
    TestWorld tw(tree.root().string());
    // Having no index is not an error, unlike a broken one: the file is found on disk and the log
    // mentions the lack.
    EXPECT_FALSE(tw->resources().index());
    EXPECT_TRUE(tw->resources().load<TextAsset>("text/a"));
    EXPECT_TRUE(tw.logged("no asset index"));
}

} // namespace
