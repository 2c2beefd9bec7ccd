// The one writer of the game's XML files: the settings file and the level table's copy go to disk as
// UTF-8 markup indented by two spaces, replacing the old file whole, and a file that cannot be
// written is one error naming it and what is lost.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "TableFixture.h"
#include "game/data/SettingsFile.h"
#include "game/data/XmlFileWriter.h"
#include "game/data/XmlManager.h"

namespace fs = std::filesystem;

namespace game_test {
namespace {

using XmlFileWriterTest = TableFixture;

TEST_F(XmlFileWriterTest, TheSettingsFileAndTheTableCopyKeepTheirBytes) {
    // Keys in order, markup escaped (a ">" in an attribute stays as it is), text beyond ASCII as UTF-8.
    ASSERT_TRUE(game::SettingsFile::Write(world(), {{"name", "扑街啊 & <\"co\">"}, {"key.attack", "J"}}));
    EXPECT_EQ(readFile(dataDir_ / "settings.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Settings>\n"
              "  <Setting key=\"key.attack\" value=\"J\" />\n"
              "  <Setting key=\"name\" value=\"扑街啊 &amp; &lt;&quot;co&quot;>\" />\n"
              "</Settings>\n");

    // The copy made from a packaged table written on one line, whose declaration names the encoding
    // another way: laid out, and declared as the UTF-8 it is.
    package("Lines", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Infos><Info id=\"0\" unLock=\"1\"/>"
                     "<Info id=\"1\" unLock=\"0\"><Note>一</Note></Info></Infos>");
    game::XmlManager::SetXml(world(), "Lines", "/Infos/Info", 1, "unLock", "1");
    EXPECT_EQ(readCopy("Lines"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<Infos>\n"
                                 "  <Info id=\"0\" unLock=\"1\" />\n"
                                 "  <Info id=\"1\" unLock=\"1\">\n"
                                 "    <Note>一</Note>\n"
                                 "  </Info>\n"
                                 "</Infos>\n");
}

TEST_F(XmlFileWriterTest, AFileIsReplacedWholeAndItsFolderMadeFirst) {
    pugi::xml_document document;
    document.append_child("Short").append_attribute("a") = "1";
    const fs::path file = dataDir_ / "deeper" / "table.xml";
    ASSERT_TRUE(game::XmlFileWriter::Save(world(), document, file.string(), "the table", "nothing is lost"));
    writeFile(file, "<Long>" + std::string(4096, 'x') + "</Long>\n");
    ASSERT_TRUE(game::XmlFileWriter::Save(world(), document, file.string(), "the table", "nothing is lost"));
    EXPECT_EQ(readFile(file), "<?xml version=\"1.0\"?>\n<Short a=\"1\" />\n")
        << "no tail of the longer file it replaced";
    EXPECT_TRUE(test().errors().empty());
}

TEST_F(XmlFileWriterTest, AFileThatCannotBeWrittenIsOneErrorNamingItAndTheLoss) {
    pugi::xml_document document;
    document.append_child("Infos");
    // A folder stands where the file would go: it cannot be replaced by a file.
    const fs::path file = dataDir_ / "taken.xml";
    fs::create_directories(file / "inside");
    EXPECT_FALSE(game::XmlFileWriter::Save(world(), document, file.string(), "the table copy",
                                           "progress is not saved"));
    ASSERT_EQ(test().errors().size(), 1u);
    const std::string& error = test().errors().front();
    EXPECT_NE(
        error.find("the table copy " + file.string() + " could not be written; progress is not saved: "),
        std::string::npos)
        << error;
    EXPECT_TRUE(fs::is_directory(file / "inside")) << "what stood there is left alone";
}

} // namespace
} // namespace game_test
