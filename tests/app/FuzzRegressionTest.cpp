// Every file of tests/data/fuzz-regression/ fed to its reader (the folder says which, see the README
// there): each reader comes back with a result or a clear message, never a crash, a hang or a flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/App.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/data/LevelData.h"
#include "game/data/XmlManager.h"
#include "game/setup/GameTypes.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Each folder directly under here is named after a reader in readers(), and each regular file in
// it becomes one test of that reader. Adding a reproducer therefore takes no code, unless it
// brings a new folder.
const fs::path kCases = fs::path(BLADEBAND_TEST_DATA) / "fuzz-regression";
const fs::path kResources = fs::path(BLADEBAND_ASSETS_DIR) / "resources";
// A reader that logs more than this for one file floods the log.
constexpr size_t kMaxLogLines = 100;

struct Case {
    std::string folder;
    fs::path file;
    // The name a message about the file must carry: the file's name without .json or .xml.
    std::string name() const {
        // One ending at most comes off, with .json tried first: "a.xml.json" gives "a.xml", and a
        // file called just ".json" keeps its name, since the size must be greater than the
        // ending's. Other endings stay.
        std::string n = file.filename().string();
        for (const char* ext : {".json", ".xml"})
            if (n.size() > std::strlen(ext) && n.ends_with(ext))
                return n.substr(0, n.size() - std::strlen(ext));
        return n;
    }
};

// GoogleTest finds this by argument-dependent lookup and prints the case as folder/file when a
// test fails; without it the parameter would show as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.folder << "/" << c.file.filename().string();
}

void copyInto(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void writeInto(const fs::path& to, const std::string& text) {
    fs::create_directories(to.parent_path());
    std::ofstream(to) << text;
}

// A resource root and data directory of the case's own, with what every reader may lean on: the
// shipped level table, a small picture, and the templates of the folder.
class Sandbox {
public:
    // The files go in before the TestWorld is made over them, and the types are registered before
    // a reader can ask for one. Every template of the corpus is copied for every case, so the
    // template reader finds its file under Prefabs/ without a call to install().
    explicit Sandbox(const Case& c) : case_(c) {
        std::string pattern = (fs::temp_directory_path() / "bladeband-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root_ = pattern;
        copyInto(kResources / "xml" / "LevelLock.xml", root_ / "res" / "xml" / "LevelLock.xml");
        // Taking the ending off and putting .json back gives each copy the name the template
        // reader asks for, even if the reproducer has another ending or none.
        for (auto& t : fs::directory_iterator(kCases / "template"))
            copyInto(t.path(), root_ / "res" / "Prefabs" / (Case{"template", t.path()}.name() + ".json"));
        test_ = std::make_unique<testing_support::TestWorld>((root_ / "res").string());
        world().platform().setDataDir(root_ / "data");
        game::registerAllTypes(world());
        // The template reader instantiates without loading a scene first, so this empty one is the
        // active scene it works with.
        world().activateScene(std::make_unique<engine::Scene>(world(), "empty"));
    }
    // The world goes before the folder it reads from. Left to the members' own destruction, it
    // would go only after this body had removed the files. The error_code overload keeps a failed
    // removal from throwing out of a destructor.
    ~Sandbox() {
        test_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    engine::World& world() { return test_->world(); }
    testing_support::TestWorld& test() { return *test_; }
    // Puts the case's file at a resource path (with the extension given).
    void install(const std::string& resourceFile) {
        // A second install at the same path replaces the first. The cache is cleared after the
        // copy, so the next load reads this file and not a result kept from before it.
        copyInto(case_.file, root_ / "res" / resourceFile);
        world().resources().clearCache();
    }
    fs::path resourceFile(const std::string& path) const { return root_ / "res" / path; }
    fs::path dataDir() const { return root_ / "data"; }

private:
    Case case_;
    fs::path root_;
    std::unique_ptr<testing_support::TestWorld> test_;
};

using Reader = std::function<void(Sandbox&, const Case&)>;

// The one table serves both the parameterized test, which looks up its reader here, and
// EveryFolderHasAReader. A reader reports by throwing, by logging or through its own expectations;
// what it returns is dropped.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> all = {
        {"json", [](Sandbox&, const Case& c) { engine::readJsonFile(c.file); }},
        {"scene",
         [](Sandbox& box, const Case& c) {
             box.install("Scenes/" + c.name() + ".json");
             // The step after the load runs a frame of whatever the scene brought in, so trouble
             // that shows only on update is met as well.
             box.world().scenes().loadNow(c.name());
             box.world().step(1.0f / 60.0f);
         }},
        {"template",
         [](Sandbox& box, const Case& c) {
             // A template that comes back null is an accepted answer: nothing is instantiated and
             // the step runs on the empty scene.
             if (auto t = box.world().resources().load<engine::Template>("Prefabs/" + c.name()))
                 t->instantiate(box.world());
             box.world().step(1.0f / 60.0f);
         }},
        {"xml",
         [](Sandbox& box, const Case& c) {
             // The damaged table goes into the data directory, while the sandbox's resources keep
             // the shipped one whole.
             copyInto(c.file, box.dataDir() / "LevelLock.xml");
             // The packaged rows come back, and the table takes a write.
             std::vector<game::LevelData> levels = game::LevelData::LoadAll(box.world());
             EXPECT_EQ(levels.size(), 6u);
             game::XmlManager::SetXml(box.world(), "LevelLock", "/Infos/Info", 5, "tween", "1");
             levels = game::LevelData::LoadAll(box.world());
             // An ASSERT, because levels[5] is read next: with fewer than six rows that would run
             // past the end. It leaves this lambda only, and the checks in the test body still
             // run.
             ASSERT_EQ(levels.size(), 6u);
             EXPECT_TRUE(levels[5].Tweened);
             EXPECT_TRUE(levels[0].unLock);
         }},
        {"script", [](Sandbox&, const Case& c) { app::InputScript::load(c.file.string(), 720); }},
        {"replay", [](Sandbox&, const Case& c) { app::Replay::load(c.file.string()); }},
        {"sidefile",
         [](Sandbox& box, const Case& c) {
             // The side file needs a picture of the same stem beside it. It is then read by two
             // routes, by its own name and through a load of the whole folder.
             copyInto(kResources / "Showcase" / "arrow.png",
                      box.resourceFile("Sprites/" + c.name() + ".png"));
             box.install("Sprites/" + c.name() + ".json");
             box.world().resources().load<engine::Sprite>("Sprites/" + c.name());
             box.world().resources().loadAll<engine::Sprite>("Sprites");
         }},
        {"anim",
         [](Sandbox& box, const Case& c) {
             // The folder does not say whether a file is a controller or a clip, so the same path
             // is asked for as both. The kind that does not fit must also answer within the limits
             // on messages.
             box.install("Anim/" + c.name() + ".json");
             auto& res = box.world().resources();
             res.load<engine::AnimatorController>("Anim/" + c.name());
             res.load<engine::AnimationClip>("Anim/" + c.name());
             res.load<engine::AnimationClip>("Anim/" + c.name() + "#a");
         }},
        {"build",
         [](Sandbox& box, const Case&) {
             box.install("Scenes/build.json");
             // A menu scene stands ready for a list that names it. The boot scene is loaded only
             // if the damaged list was accepted.
             writeInto(box.resourceFile("Scenes/menu.json"), R"({"name": "menu"})");
             if (box.world().scenes().loadBuildList())
                 box.world().scenes().loadNow(box.world().scenes().bootScene());
         }},
    };
    return all;
}

// Only one level of folders is read, and loose files beside them, such as the README, are passed
// over. Directory order is unspecified, so the sort keeps the order of the tests the same from run
// to run.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (auto& folder : fs::directory_iterator(kCases)) {
        if (!folder.is_directory())
            continue;
        for (auto& file : fs::directory_iterator(folder.path()))
            if (file.is_regular_file())
                out.push_back({folder.path().filename().string(), file.path()});
    }
    std::sort(out.begin(), out.end(), [](const Case& a, const Case& b) { return a.file < b.file; });
    return out;
}

class FuzzRegressionTest : public ::testing::TestWithParam<Case> {};

TEST_P(FuzzRegressionTest, TheReaderAnswersWithAResultOrAClearMessage) {
    const Case& c = GetParam();
    auto reader = readers().find(c.folder);
    ASSERT_NE(reader, readers().end())
        << "no reader for the folder " << c.folder << "/ (see the README there)";
    // A new sandbox for each case keeps files, cache and log lines from reaching the next. It is
    // built outside the try, so a failed set-up is not taken for the reader's answer.
    Sandbox box(c);
    // Files installed under a fixed name (the level table's copy, the build list) are named so.
    const std::string named = c.folder == "xml"     ? "LevelLock.xml"
                              : c.folder == "build" ? "build.json"
                                                    : c.name();
    // Throwing is a valid answer as long as the message names the file; a reader that returns
    // normally passes this part too.
    try {
        reader->second(box, c);
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    } catch (...) {
        ADD_FAILURE() << "something that is not a std::exception escaped";
    }
    // Errors and warnings count together, so 60 of one and 40 of the other make 100 and fail. Only
    // the errors have to name the file.
    size_t lines = box.test().errors().size() + box.test().warnings().size();
    EXPECT_LT(lines, kMaxLogLines);
    for (const std::string& e : box.test().errors())
        EXPECT_NE(e.find(named), std::string::npos) << "an error that does not name the file: " << e;
}

INSTANTIATE_TEST_SUITE_P(Reproducers, FuzzRegressionTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "deep-1.json" in json/ becomes json_deep_1. Names must also be
                             // unique: "a-b" and "a_b" in one folder would clash.
                             std::string n = info.param.folder + "_" + info.param.name();
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(FuzzRegressionFolders, EveryFolderHasAReader) {
    std::set<std::string> folders;
    for (auto& folder : fs::directory_iterator(kCases))
        if (folder.is_directory())
            folders.insert(folder.path().filename().string());
    for (const std::string& f : folders)
        EXPECT_TRUE(readers().count(f)) << "tests/data/fuzz-regression/" << f << "/ has no reader";
    // A folder that went missing would only make cases() shorter and fail nothing, so the expected
    // ones are asked for by name.
    for (const char* expected : {"json", "scene", "template", "xml", "script", "replay", "sidefile", "anim"})
        EXPECT_TRUE(folders.count(expected)) << expected;
}

} // namespace
