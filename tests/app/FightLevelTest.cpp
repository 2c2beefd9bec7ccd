// The fight of a level, entered from the command line and played through an input script, as a
// bug report or a black-box check would: the scene dump shows what a player would see.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Json.h"

namespace fs = std::filesystem;

namespace {

class FightLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bladeband-fight-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary headless at `level` with the script, dumping the scene at `atFrame`.
    engine::Value play(int level, const std::string& script, int atFrame, const std::string& options = "") {
        std::ofstream(dir / "input.json") << script;
        std::string dump = (dir / "dump.json").string();
        std::string cmd = std::string(BLADEBAND_BINARY) + " --headless --seed 7 --frames " +
                          std::to_string(atFrame + 5) + " --level " + std::to_string(level) + " --data-dir " +
                          dir.string() + " --input-script " + (dir / "input.json").string() +
                          " --dump-scene " + dump + " --at-frame " + std::to_string(atFrame) + options +
                          " >/dev/null 2>" + (dir / "err.log").string();
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dump);
        std::stringstream s;
        s << in.rdbuf();
        return engine::parseJson(s.str(), dump);
    }
    static const engine::Value* object(const engine::Value& dump, const std::string& path) {
        for (const engine::Value& o : dump.find("objects")->asArray())
            if (o.find("path")->asString() == path)
                return &o;
        return nullptr;
    }
    static std::string field(const engine::Value* o, const std::string& type, const std::string& name) {
        if (!o)
            return "<no object>";
        for (const engine::Value& c : o->find("components")->asArray())
            if (c.find("type")->asString() == type)
                return c.find("fields")->find(name)->asString();
        return "<no " + type + ">";
    }
    fs::path dir;
};

TEST_F(FightLevelTest, KeyRCostsTheHeroFiftyHpOnItsStatusPanel) {
    engine::Value idle = play(0, "[]", 30);
    EXPECT_EQ(idle.find("scene")->asString(), "fight");
    EXPECT_EQ(idle.find("buildIndex")->asInt(), 3);
    const std::string hp = "Canvas/UI/BloodManager/HeroBlood/hp_text";
    EXPECT_EQ(field(object(idle, hp), "Text", "text"), "500/500");

    engine::Value hurt =
        play(0, R"([{"frame": 10, "type": "key", "key": "R", "frames": 1}])", 30, " --debug-keys");
    EXPECT_EQ(field(object(hurt, hp), "Text", "text"), "450/500");
    EXPECT_TRUE(object(hurt, "Canvas/UI/heroCostHP")) << "the number floats over the hero";
}

// The developer's test keys answer only with --debug-keys: without it R and E hurt no one, 1 unlocks
// nothing and leaves the level table as it was, 2 drops no supply.
TEST_F(FightLevelTest, TheTestKeysAnswerOnlyWithDebugKeys) {
    const std::string keys = R"([{"frame": 10, "type": "key", "key": "R", "frames": 1},
                                 {"frame": 14, "type": "key", "key": "E", "frames": 1},
                                 {"frame": 18, "type": "key", "key": "1", "frames": 1},
                                 {"frame": 22, "type": "key", "key": "2", "frames": 1}])";
    const std::string hp = "Canvas/UI/BloodManager/HeroBlood/hp_text";
    auto table = [this] {
        std::ifstream in(dir / "LevelLock.xml");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    engine::Value untouched = play(0, "[]", 40);
    const std::string tableBefore = table();

    engine::Value plain = play(0, keys, 40);
    EXPECT_EQ(field(object(plain, hp), "Text", "text"), "500/500") << "R and E hurt no one";
    EXPECT_EQ(table(), tableBefore) << "1 leaves the level table as it was";
    EXPECT_EQ(table().find(R"(id="1" unLock="1")"), std::string::npos);

    // Looked at before the supply that 2 drops at frame 22 lands by the hero and heals it.
    engine::Value debug = play(0, keys, 20, " --debug-keys");
    EXPECT_NE(field(object(debug, hp), "Text", "text"), "500/500") << "R and E hurt the hero";
    EXPECT_NE(table().find(R"(id="1" unLock="1")"), std::string::npos) << "1 unlocks the next level";
}

// A launch on a half-written settings file plays on the defaults with one warning (not one for each
// of the settings' readers), and keeps the damaged file aside.
TEST_F(FightLevelTest, AHalfWrittenSettingsFileGivesOneWarningAtLaunch) {
    std::ofstream(dir / "settings.xml") << R"(<?xml version="1.0"?><Settings><Setting key="musicVol)";
    engine::Value idle = play(0, "[]", 10);
    EXPECT_EQ(idle.find("scene")->asString(), "fight");
    std::ifstream log(dir / "err.log");
    int warnings = 0;
    for (std::string line; std::getline(log, line);)
        warnings += line.find("settings file") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(fs::exists(dir / "settings.xml.damaged"));
}

} // namespace
