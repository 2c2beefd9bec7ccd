// Scene and template data that would hang, flood the log or pass silently wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One field for each numeric limit under test: int, float and a single byte. All start at zero, so
// a refused number shows as a field still at zero.
struct Gauge : Component {
    int count = 0;
    float speed = 0;
    uint8_t small = 0;
    static void reflect(TypeBuilder<Gauge>& t) {
        t.field("count", &Gauge::count);
        t.field("speed", &Gauge::speed);
        t.field("small", &Gauge::small);
    }
};

// A resource root of its own, filled by each test.
class SceneDataLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bladeband-limits-XXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so the pattern must be writable
        // and is copied to root_ only afterwards. If it fails, the ASSERT leaves SetUp before a
        // world is built on a folder that does not exist.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        tw_ = std::make_unique<testing_support::TestWorld>(root_.string());
        // Types belong to the world, so each new world needs Gauge registered before a scene names
        // it.
        tw().types().add<Gauge>("Gauge");
    }
    void TearDown() override {
        // The world goes first, so nothing in it can still be using the folder when that is
        // deleted.
        tw_.reset();
        fs::remove_all(root_);
    }
    // Writes a file below the test's root, making its folders as needed. Clearing the cache
    // matters where a test rewrites the same path in a loop: without it a later case could be
    // given the asset parsed for an earlier one.
    void file(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any load can read the file.
        std::ofstream(root_ / path) << text;
        tw().resources().clearCache();
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds one. Tests use it to
    // show that a message is logged once rather than merely present.
    size_t count(const std::vector<std::string>& lines, const std::string& fragment) const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    // Counts the object itself and everything below it, so a lone object gives 1 and a parent with
    // two leaves gives 3.
    size_t objects(const GameObject& o) const {
        size_t n = 1;
        for (size_t i = 0; i < o.childCount(); ++i)
            n += objects(*o.child(i));
        return n;
    }
    // Valid only between SetUp and TearDown, while tw_ holds a world. The fixture's tw_ itself is
    // used for the log.
    World& tw() { return tw_->world(); }

    fs::path root_;
    std::unique_ptr<testing_support::TestWorld> tw_;
};

TEST_F(SceneDataLimitsTest, ATemplateContainingItselfIsRefusedWithOneMessage) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // The templates from the outermost to the repeated one, quoted as in the message. The
        // first and last names are the same, which is what makes it a cycle.
        const char* chain;
    };
    const Case cases[] = {
        {"itself, twice (doubling at every level)",
         {{"Prefabs/T.json",
           R"({"name": "T", "children": [{"template": "Prefabs/T"}, {"template": "Prefabs/T"}]})"}},
         "(\"Prefabs/T\" > \"Prefabs/T\")"},
        {"through another template, deep inside it",
         {{"Prefabs/T.json",
           R"({"name": "T", "children": [{"name": "a", "children": [{"template": "Prefabs/U"}]}]})"},
          {"Prefabs/U.json",
           R"({"name": "U", "children": [{"template": "Prefabs/T"}, {"template": "Prefabs/T"}]})"}},
         "(\"Prefabs/T\" > \"Prefabs/U\" > \"Prefabs/T\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [path, text] : c.files)
            file(path, text);
        // The sound object stands first and the cycle second, hence /objects/1 in the expected
        // message. Both cases enter through Prefabs/T, so the scene text stays the same.
        file("Scenes/cycle.json", R"({"name": "cycle", "objects": [{"name": "Fine"},
            {"template": "Prefabs/T", "name": "Looped"}]})");
        tw_->clearLog();

        ASSERT_TRUE(tw().scenes().loadNow("cycle"));

        EXPECT_TRUE(tw().find("Fine"));
        EXPECT_FALSE(tw().find("Looped")) << "the instance of the cycle is left out whole";
        // Exactly one error, although both cases reach the cycle by two sibling references: the
        // second one must not repeat the message.
        ASSERT_EQ(tw_->errors().size(), 1u) << tw_->errors().front();
        const std::string& message = tw_->errors().front();
        EXPECT_NE(message.find("cycle.json: /objects/1/template: the template contains itself"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.chain), std::string::npos) << message;

        // Made from code (the object pool's way), the template is refused the same way.
        tw_->clearLog();
        auto t = tw().resources().load<Template>("Prefabs/T");
        // Loading the template succeeds, since its own JSON is well formed. The cycle is refused
        // only when an instance is built, which then gives null and one error.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->instantiate(tw()), nullptr);
        EXPECT_EQ(tw_->errors().size(), 1u);
    }
}

// Guards the cycle check against being too strict. A template may appear again beside itself, or
// under another instance of itself added by the scene; only a template reached from within its own
// data is a cycle.
TEST_F(SceneDataLimitsTest, TemplatesUsedTwiceWithoutACycleStillLoad) {
    file("Prefabs/Leaf.json", R"({"name": "Leaf"})");
    file("Prefabs/Pair.json",
         R"({"name": "Pair", "children": [{"template": "Prefabs/Leaf"}, {"template": "Prefabs/Leaf"}]})");
    file("Scenes/pairs.json", R"({"name": "pairs", "objects": [{"template": "Prefabs/Pair", "name": "A"},
        {"template": "Prefabs/Pair", "name": "B", "children": [{"template": "Prefabs/Pair"}]}]})");
    ASSERT_TRUE(tw().scenes().loadNow("pairs"));
    EXPECT_TRUE(tw_->errors().empty()) << tw_->errors().front();
    EXPECT_EQ(objects(*tw().find("A")), 3u);
    // B is a Pair with two leaves, 3 objects, and the child the scene adds is another Pair with 3
    // more.
    EXPECT_EQ(objects(*tw().find("B")), 6u);
}

TEST_F(SceneDataLimitsTest, TemplatesThatDoubleWithoutACycleStopAtTheObjectLimit) {
    // Level n holds level n+1 twice: 2^25 objects if nothing stopped it.
    for (int n = 0; n < 25; ++n)
        file("Prefabs/L" + std::to_string(n) + ".json",
             "{\"name\": \"L\", \"children\": [{\"template\": \"Prefabs/L" + std::to_string(n + 1) +
                 "\"}, {\"template\": \"Prefabs/L" + std::to_string(n + 1) + "\"}]}");
    // The last level has no children, so the data is finite and free of cycles, and the cycle
    // check has nothing to refuse. The object limit has to end the build.
    file("Prefabs/L25.json", R"({"name": "end"})");
    file("Scenes/double.json",
         R"({"name": "double", "objects": [{"template": "Prefabs/L0", "name": "Top"}]})");

    ASSERT_TRUE(tw().scenes().loadNow("double"));

    ASSERT_TRUE(tw().find("Top"));
    // Top is kept with what was built up to the limit, unlike a cycle, whose instance is dropped
    // whole.
    EXPECT_LE(objects(*tw().find("Top")), static_cast<size_t>(SceneLoader::kMaxObjects));
    // One message for the whole build, not one for each object left out. The total below allows a
    // single further error beside it.
    EXPECT_EQ(count(tw_->errors(), "objects in one build; the rest are left out"), 1u);
    EXPECT_LE(tw_->errors().size(), 2u);
}

TEST_F(SceneDataLimitsTest, UnknownKeysAreWarnedWithTheirPlaceAndTheRestLoads) {
    file("Prefabs/Boss.json",
         R"({"name": "Boss", "postion": [1, 2], "children": [{"name": "hand", "sclae": 2}]})");
    file("Scenes/typos.json", R"({"name": "typos", "object": [], "objects": [
        {"name": "Hero", "postion": [1, 2, 0], "position": [3, 4, 0]},
        {"template": "Prefabs/Boss", "name": "B", "children": [{"name": "x", "tga": "Enemy"}]}]})");

    ASSERT_TRUE(tw().scenes().loadNow("typos"));

    // A misspelled key is a warning and not an error, so the error log has to stay empty here.
    EXPECT_TRUE(tw_->errors().empty()) << tw_->errors().front();
    const auto& w = tw_->warnings();
    EXPECT_EQ(count(w, "typos.json: /object: a scene has no \"object\""), 1u);
    EXPECT_EQ(count(w, "typos.json: /objects/0/postion: an object has no \"postion\""), 1u);
    // A key written in the template is reported against Boss.json with a place counted from the
    // template's root. The child added in the scene, further down, is reported against typos.json
    // instead.
    EXPECT_EQ(count(w, "Boss.json: /postion: an object has no \"postion\""), 1u);
    EXPECT_EQ(count(w, "Boss.json: /children/0/sclae:"), 1u);
    EXPECT_EQ(count(w, "typos.json: /objects/1/children/0/tga:"), 1u);
    // The five warnings above are the whole list, so no correct key such as "position" or
    // "template" was warned about.
    EXPECT_EQ(w.size(), 5u);
    // The misspelled key next to it does not stop the correct "position" from being applied.
    EXPECT_EQ(tw().find("Hero")->transform().localPosition(), Vec3(3, 4, 0));
    EXPECT_TRUE(tw().find("B/hand"));
}

TEST_F(SceneDataLimitsTest, NumbersAFieldCannotHoldAreRefusedWithTheirPlace) {
    struct Case {
        const char* component;
        const char* place;
    };
    // Each number lies outside its field: 3000000000 is above the int limit of 2147483647, 256 and
    // -1 fall just outside a byte's 0 to 255, and 1e300 is far above a float's largest value,
    // about 3.4e38. 2.5 is within an int's range but not whole, so it has a message of its own.
    const Case cases[] = {
        {R"({"type": "Gauge", "count": 1e300})", "/objects/0/components/0/count: the number"},
        {R"({"type": "Gauge", "count": 3000000000})", "/objects/0/components/0/count: the number"},
        {R"({"type": "Gauge", "small": 256})", "/objects/0/components/0/small: the number"},
        {R"({"type": "Gauge", "small": -1})", "/objects/0/components/0/small: the number"},
        {R"({"type": "Gauge", "speed": 1e300})", "/objects/0/components/0/speed: the number"},
        {R"({"type": "Gauge", "count": 2.5})", "/objects/0/components/0/count: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        file("Scenes/numbers.json",
             std::string(R"({"name": "numbers", "objects": [{"name": "G", "components": [)") + c.component +
                 "]}]}");
        tw_->clearLog();
        ASSERT_TRUE(tw().scenes().loadNow("numbers"));
        ASSERT_EQ(tw_->errors().size(), 1u);
        EXPECT_NE(tw_->errors().front().find(c.place), std::string::npos) << tw_->errors().front();
        // The component is still added when one of its numbers is refused. The fields keep their
        // defaults, so the number is neither clamped to 255 nor cut down to 2.
        auto* g = tw().find("G")->getComponent<Gauge>();
        EXPECT_EQ(g->count, 0);
        EXPECT_EQ(g->speed, 0.0f);
        EXPECT_EQ(g->small, 0);
    }
    // A scale or position out of a float's range is refused too.
    file("Scenes/numbers.json",
         R"({"name": "numbers", "objects": [{"name": "G", "scale": 1e300, "position": [1e39, 0]}]})");
    // 1e39 is only just beyond a float's range, while a double holds it easily, so the check has
    // to be made against the float. The scale then stays at its default of 1.
    tw_->clearLog();
    ASSERT_TRUE(tw().scenes().loadNow("numbers"));
    EXPECT_EQ(count(tw_->errors(), "/objects/0/scale: the number"), 1u);
    EXPECT_EQ(count(tw_->errors(), "/objects/0/position: the number"), 1u);
    EXPECT_EQ(tw().find("G")->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(SceneDataLimitsTest, TheBootSceneIsFoundByNameOrIndexOrNamedWhenItIsNot) {
    file("Scenes/menu.json", R"({"name": "menu"})");
    // Each row sets either boot or message and leaves the other null. The loop below picks its
    // branch by whether boot is null.
    struct Case {
        const char* list;
        const char* boot;    // the boot scene read, or
        const char* message; // the error when the list is refused
    };
    // An index counts from 0, so a list of two scenes accepts 0 and 1 and refuses 7. 0.5 is
    // refused as written, not rounded down to the valid index 0.
    const Case cases[] = {
        {R"({"boot": "menu", "scenes": ["menu"]})", "menu", nullptr},
        {R"({"boot": 0, "scenes": ["menu"]})", "menu", nullptr},
        {R"({"boot": 7, "scenes": ["menu", "fight"]})", nullptr,
         "the boot scene index 7 is not in the build list (2 scenes)"},
        {R"({"boot": -1, "scenes": ["menu"]})", nullptr, "the boot scene index -1 is not in the build list"},
        {R"({"boot": 0.5, "scenes": ["menu"]})", nullptr,
         "the boot scene index 0.5 is not in the build list"},
        {R"({"scenes": ["menu"]})", nullptr, "\"boot\" names no boot scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        file("Scenes/build.json", c.list);
        tw_->clearLog();
        bool read = tw().scenes().loadBuildList();
        if (c.boot) {
            ASSERT_TRUE(read);
            EXPECT_EQ(tw().scenes().bootScene(), c.boot);
        } else {
            EXPECT_FALSE(read);
            ASSERT_EQ(tw_->errors().size(), 1u);
            EXPECT_NE(tw_->errors().front().find(c.message), std::string::npos) << tw_->errors().front();
            EXPECT_NE(tw_->errors().front().find("build.json"), std::string::npos);
        }
    }
    tw_->clearLog();
    // An empty name is refused with a message of its own, logged once.
    EXPECT_FALSE(tw().scenes().loadNow(""));
    EXPECT_EQ(count(tw_->errors(), "without a name"), 1u);
}

} // namespace
