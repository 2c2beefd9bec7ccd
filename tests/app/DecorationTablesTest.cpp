// A table a screen only decorates with never strands the player: with a malformed tips table the
// loading screen still takes a level's fight to its end, with one warning about the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/setup/GameTypes.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using game::GameSetting;

namespace {

// The game's resources, every file a link to the shipped one, but for the tables given here.
class PatchedResources {
public:
    explicit PatchedResources(const std::map<std::string, std::string>& tables) {
        std::string pattern = (fs::temp_directory_path() / "bladeband-tables-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root_ = pattern;
        const fs::path shipped = fs::absolute(fs::path(BLADEBAND_ASSETS_DIR) / "resources");
        fs::create_directories(resources());
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "xml")
                fs::create_directory_symlink(entry.path(), resources() / entry.path().filename());
        fs::create_directories(resources() / "xml");
        for (const auto& entry : fs::directory_iterator(shipped / "xml"))
            if (!tables.count(entry.path().stem().string()))
                fs::create_symlink(entry.path(), resources() / "xml" / entry.path().filename());
        for (const auto& [name, text] : tables)
            std::ofstream(resources() / "xml" / (name + ".xml")) << text;
        fs::create_directories(root_ / "data");
    }
    ~PatchedResources() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path resources() const { return root_ / "resources"; }
    fs::path data() const { return root_ / "data"; }

private:
    fs::path root_;
};

TEST(DecorationTablesTest, AMalformedTipsTableStillLoadsTheFight) {
    PatchedResources res(
        std::map<std::string, std::string>{{"Tips", "<Infos><Info tip=\"never closed\"></Infos"}});
    GameSetting::reset();
    {
        testing_support::TestWorld tw(res.resources().string());
        tw->platform().setDataDir(res.data());
        game::registerAllTypes(tw.world());
        ASSERT_TRUE(tw->scenes().loadBuildList());
        GameSetting::currentLevelId = 0;
        GameSetting::nextLevelId = GameSetting::level_play;
        ASSERT_TRUE(tw->scenes().loadNow("loading"));
        // The bar takes a hundred frames; the fight is read on a worker, so a slow machine gets time.
        for (int frame = 0; frame < 2000 && tw->scene().name() == "loading"; ++frame) {
            tw->step(1.0f / 60.0f);
            if (frame > 100)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(tw->scene().name(), "fight");
        int aboutTips = 0;
        for (const std::string& w : tw.warnings())
            aboutTips += w.find("xml/Tips") != std::string::npos;
        EXPECT_EQ(aboutTips, 1) << "one warning names the table";
        for (const std::string& e : tw.errors())
            EXPECT_EQ(e.find("Loading"), std::string::npos) << e;
        tw->shutdown();
    }
    GameSetting::reset();
}

} // namespace
