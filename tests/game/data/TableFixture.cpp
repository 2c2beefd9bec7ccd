/*
 * Gives each table test a temporary folder of its own, holding a packaged LevelLock table, and an
 * engine world that reads from it. SetUp writes the table before it builds the world, then points
 * the platform at a data folder that does not exist yet. Tests add packaged tables with package,
 * and inspect or damage the persistent copy with the copy helpers, which all resolve names against
 * dataDir_.
 */
#include "TableFixture.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/data/GameSetting.h"

namespace fs = std::filesystem;

namespace game_test {

const char* const kLevelTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Infos>
  <Info id="0" unLock="1" tween="1" score="4"/>
  <Info id="1" unLock="1" tween="1" score="1"/>
  <Info id="2" unLock="0" tween="0" score="4"/>
  <Info id="3" unLock="0" tween="0" score="4"/>
  <Info id="4" unLock="0" tween="0" score="4"/>
  <Info id="5" unLock="0" tween="0" score="4"/>
</Infos>
)";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void TableFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "bladeband-tables-XXXXXX").string();
    // mkdtemp fills in the six X's inside pattern's own buffer, so pattern holds the folder's real
    // name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dataDir_ = root_ / "data";
    package("LevelLock", kLevelTable);
    test_ = std::make_unique<testing_support::TestWorld>((root_ / "resources").string());
    world().platform().setDataDir(dataDir_);
    game::GameSetting::reset();
}

void TableFixture::TearDown() {
    // The world goes first, so nothing in it still uses the folder when that is removed.
    test_.reset();
    // With an error code, a failed clean-up does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TableFixture::package(const std::string& name, const std::string& xml) {
    writeFile(root_ / "resources" / "xml" / (name + ".xml"), xml);
    // SetUp packages its first table before the world exists, so there is no cache to clear then.
    // Later calls clear it, so that a table read earlier is read again from disk.
    if (test_)
        world().resources().clearCache();
}

fs::path TableFixture::copyFile(const std::string& name) const {
    return dataDir_ / (name + ".xml");
}

std::string TableFixture::readCopy(const std::string& name) const {
    return readFile(copyFile(name));
}

void TableFixture::writeCopy(const std::string& text, const std::string& name) const {
    writeFile(copyFile(name), text);
}

} // namespace game_test
