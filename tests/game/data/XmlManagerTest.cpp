/*
 * Checks how level progress is kept in a persistent copy of a packaged XML table: when the copy is
 * made, which rows a write changes, and what is left after damage, a full disk or a kill. Most
 * tests write through XmlManager::SetXml and read back through LevelData::LoadAll or the column
 * helper, so they see what the game would see. The fixture starts each test with six packaged
 * levels and no copy. Tests that need a broken state make it on disk themselves, with writeCopy,
 * writeFile, a file size limit or a forked child.
 */
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TableFixture.h"
#include "engine/resources/Resources.h"
#include "game/data/LevelData.h"
#include "game/data/XmlError.h"
#include "game/data/XmlManager.h"

namespace fs = std::filesystem;
using game::LevelData;
using game::ScoreResult;
using game::XmlManager;

namespace game_test {

namespace {

using StoreTest = TableFixture;

// Reads one attribute of every row through GetXml, in document order. A row without the attribute
// gives an empty string, so the result has one entry for each row.
std::vector<std::string> column(engine::World& world, const char* attribute) {
    std::vector<std::string> out;
    for (const auto& row : XmlManager::GetXml(world, "LevelLock", "/Infos/Info"))
        out.emplace_back(row.attribute(attribute).value());
    return out;
}

// Caps the size of files this process writes, for as long as it lives; writes past the cap fail with
// EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops, because the signal's default action would end the test
        // process at the first write past the cap.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        // Only the soft limit is lowered. The hard limit keeps its value, which is what lets the
        // destructor raise the soft one again without privileges.
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    // Undoes the constructor in reverse: the limit is lifted before the old signal handler
    // returns, so no write can meet the cap with the default action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

} // namespace

TEST_F(StoreTest, FirstReadMakesTheCopyFromThePackagedTable) {
    // Guards the premise: with a copy already there, the checks below would not show that the read
    // made it.
    ASSERT_FALSE(fs::exists(copyFile()));

    std::vector<LevelData> levels = LevelData::LoadAll(world());

    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(levels[1].id, 1);
    EXPECT_TRUE(levels[1].unLock);
    EXPECT_EQ(levels[1].screResult, ScoreResult::A);
    EXPECT_FALSE(levels[2].unLock);
    ASSERT_TRUE(fs::exists(copyFile()));
    EXPECT_NE(readCopy().find("<Infos>"), std::string::npos);
    EXPECT_NE(readCopy().find("encoding=\"utf-8\""), std::string::npos);

    // From now on the copy is the table of record: a changed packaged table does not reach it.
    package("LevelLock", R"(<Infos><Info id="0" unLock="0" tween="0" score="4"/></Infos>)");
    // The new packaged table has one row, so six rows can only have come from the copy.
    EXPECT_EQ(LevelData::LoadAll(world()).size(), 6u);
    EXPECT_TRUE(test().errors().empty());
}

// Shows the two read paths that leave the data directory alone, GetXmlDoc and GetPackagedXml, in
// contrast to GetXml, whose first read makes a copy. The Other element is there to show that the
// path picks rows by name: three children, two rows.
TEST_F(StoreTest, PackagedDocumentAndRowsNeverMakeACopy) {
    package("HeroInfo", R"(<Infos><Info hp="300"/><Info hp="500"/><Other hp="9"/></Infos>)");

    auto document = XmlManager::GetXmlDoc(world(), "HeroInfo");
    auto rows = XmlManager::GetPackagedXml(world(), "HeroInfo", "/Infos/Info");

    EXPECT_STREQ(document->document_element().name(), "Infos");
    // Every row in document order, so a reader that keeps the last row ends with the second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[0].attribute("hp").value(), "300");
    EXPECT_STREQ(rows[1].attribute("hp").value(), "500");
    EXPECT_FALSE(fs::exists(copyFile("HeroInfo")));
}

// Each case packages a small table, writes unLock="1" for one id and compares the whole unLock
// column. Comparing as text is what separates "01" from 1: a numeric comparison would give {"1",
// "1"} in that case instead of {"0", "1"}.
TEST_F(StoreTest, KeyedWritesCompareTheIdAsText) {
    struct Case {
        const char* name;
        const char* table;
        int id;
        std::vector<std::string> unlockAfter;
    };
    const Case cases[] = {
        {"no row has the id: saved unchanged",
         R"(<Infos><Info id="0" unLock="1"/><Info id="1" unLock="0"/></Infos>)",
         7,
         {"1", "0"}},
        {"two rows share the id: both written",
         R"(<Infos><Info id="0" unLock="0"/><Info id="1" unLock="0"/><Info id="1" unLock="0"/></Infos>)",
         1,
         {"0", "1", "1"}},
        {"\"01\" is not 1",
         R"(<Infos><Info id="01" unLock="0"/><Info id="1" unLock="0"/></Infos>)",
         1,
         {"0", "1"}},
        {"a negative id prints with its minus sign",
         R"(<Infos><Info id="-2" unLock="0"/></Infos>)",
         -2,
         {"1"}},
        {"a row without the attribute gets it", R"(<Infos><Info id="3"/></Infos>)", 3, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy of the previous case has to go, since an existing copy wins over a newly
        // packaged table. In the first round there is none, and the error code keeps that from
        // mattering.
        std::error_code ec;
        fs::remove(copyFile(), ec);
        package("LevelLock", c.table);

        XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", c.id, "unLock", "1");

        // Holds for the id 7 case too: a write that matches no row still leaves a copy behind.
        EXPECT_TRUE(fs::exists(copyFile()));
        EXPECT_EQ(column(world(), "unLock"), c.unlockAfter);
    }
}

// Covers the three forms of SetXml: by id, by a named key attribute, and with no key at all. The
// last writes every row, which is why the loop at the end expects all six levels tweened although
// four of them start at 0. Level 3, the neighbour of the written row, must keep its lock and its
// D.
TEST_F(StoreTest, WritesAreReadBackAndTouchOnlyTheirRows) {
    LevelData::LoadAll(world());

    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 2, "unLock", "1");
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", "id", 2, "score", "0");
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", "tween", "1");

    auto levels = LevelData::LoadAll(world());
    EXPECT_TRUE(levels[2].unLock);
    // A score of "0" reads back as S, while the untouched "4" of level 3 reads as D.
    EXPECT_EQ(levels[2].screResult, ScoreResult::S);
    EXPECT_FALSE(levels[3].unLock);
    EXPECT_EQ(levels[3].screResult, ScoreResult::D);
    for (const LevelData& level : levels)
        EXPECT_TRUE(level.Tweened) << "level " << level.id;
}

TEST_F(StoreTest, RowsAreSelectedFromTheDocumentElementByPath) {
    package("LevelLock", R"(<Infos><Info id="0"/><Group><Info id="9"/></Group><Info id="1"/></Infos>)");

    // The Info inside Group is not a direct child of Infos, so id 9 is not selected here. The
    // "//Info" path below takes rows at any depth and so finds all three.
    EXPECT_EQ(column(world(), "id"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(XmlManager::GetXml(world(), "LevelLock", "//Info").size(), 3u);
    // A path that matches nothing is an empty result, not an error.
    EXPECT_TRUE(XmlManager::GetXml(world(), "LevelLock", "/Other/Info").empty());
}

// A table that does not exist gives ResourceError and one that does not parse gives XmlError,
// whether the caller asks for rows or for the document.
TEST_F(StoreTest, ErrorsOfPackagedTablesReachTheCaller) {
    EXPECT_THROW(XmlManager::GetXml(world(), "NoSuchTable", "/Infos/Info"), engine::ResourceError);
    EXPECT_THROW(XmlManager::GetPackagedXml(world(), "NoSuchTable", "/Infos/Info"), engine::ResourceError);

    package("Broken", "<Infos><Info id=\"0\"></Infos>");
    EXPECT_THROW(XmlManager::GetXml(world(), "Broken", "/Infos/Info"), game::XmlError);
    EXPECT_THROW(XmlManager::GetXmlDoc(world(), "Broken"), game::XmlError);
    // The failed GetXml above must not leave a copy, or the bad markup would become the table of
    // record.
    EXPECT_FALSE(fs::exists(copyFile("Broken")));

    // The bracket is never closed, so the path itself is malformed. Only the fact that it throws
    // is fixed here, not the type.
    EXPECT_ANY_THROW(XmlManager::GetXml(world(), "LevelLock", "/Infos/Info["));
}

// --- the persistent copy must survive crashes, damage and a fight entered straight away ---

TEST_F(StoreTest, AWriteBeforeAnyReadKeepsTheUnlock) {
    // No read has come first, so SetXml has to make the copy from the packaged table itself. If it
    // wrote only its own row, the count of six and level 1's A below would be lost.
    ASSERT_FALSE(fs::exists(copyFile()));

    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 2, "unLock", "1");

    auto levels = LevelData::LoadAll(world());
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_TRUE(levels[2].unLock);
    EXPECT_TRUE(levels[1].unLock);
    EXPECT_EQ(levels[1].screResult, ScoreResult::A);
    EXPECT_TRUE(test().errors().empty());
}

// Damages the copy twice, first with markup cut off inside an attribute name, then with an empty
// file. The first is found by a read and the second by a write, so both paths have to recover.
TEST_F(StoreTest, ADamagedCopyIsSetAsideAndMadeAgain) {
    const std::string damaged = "<?xml version=\"1.0\"?>\n<Infos>\n  <Info id=\"0\" unLo";
    writeCopy(damaged);

    auto levels = LevelData::LoadAll(world());

    EXPECT_EQ(levels.size(), 6u);
    EXPECT_TRUE(test().logged(copyFile().string()));
    EXPECT_FALSE(test().errors().empty());
    // The damaged bytes are kept beside the copy under this name, and the comparison below shows
    // they are moved unchanged.
    fs::path kept = copyFile().string() + ".damaged";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(readFile(kept), damaged);
    // The copy is whole again and takes writes.
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "unLock", "1");
    EXPECT_TRUE(LevelData::LoadAll(world())[3].unLock);

    // A second damage keeps the first kept file and takes the next name.
    writeCopy("");
    // This write meets the empty copy, so it must set that aside, rebuild from the packaged table
    // and then apply its own change. That is why level 4 is open afterwards and level 3 is locked
    // again.
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 4, "unLock", "1");
    EXPECT_EQ(readFile(kept), damaged);
    EXPECT_TRUE(fs::exists(copyFile().string() + ".damaged.1"));
    levels = LevelData::LoadAll(world());
    EXPECT_TRUE(levels[4].unLock);
    EXPECT_FALSE(levels[3].unLock); // the packaged table does not know the lost unlock
}

TEST_F(StoreTest, AWriteCutShortLeavesTheOldTable) {
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 2, "unLock", "1");
    // Holds the copy with level 2 unlocked. Later comparisons are byte for byte, so even a
    // harmless rewrite in another layout would show.
    const std::string before = readCopy();

    // A kill in the middle of a write leaves a half-written temporary file beside the copy.
    writeFile(copyFile().string() + ".tmp", before.substr(0, before.size() / 2));
    EXPECT_TRUE(LevelData::LoadAll(world())[2].unLock);
    EXPECT_EQ(readCopy(), before);

    // A disk that fills up half way through the write: the file size limit stops the temporary file
    // after a few bytes, as a full disk would.
    {
        // The XML declaration takes 39 bytes with its line end and "<Infos>" another 8, so 64
        // bytes run out 17 bytes into the first row. The inner block ends the limit before the
        // later write that has to succeed.
        FileSizeLimit full(64);
        XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "unLock", "1");
    }
    // The failed write does not throw; it is seen only in the log, which names the copy.
    EXPECT_TRUE(test().logged(copyFile().string()));
    EXPECT_EQ(readCopy(), before);
    auto levels = LevelData::LoadAll(world());
    EXPECT_TRUE(levels[2].unLock);
    EXPECT_FALSE(levels[3].unLock);

    // With room again the next write lands.
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "unLock", "1");
    EXPECT_TRUE(LevelData::LoadAll(world())[3].unLock);
    // The half-written file planted above is gone as well, so a stale temporary file does not
    // block a later write.
    EXPECT_FALSE(fs::exists(copyFile().string() + ".tmp"));
}

TEST_F(StoreTest, AKillAtAnyMomentOfWritingLeavesAWholeTable) {
    // Progress the packaged table does not have, which a lost or half-written copy would lose.
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "unLock", "1");
    // The delay before the kill grows from 2 ms in round 0 to 18.5 ms in round 11, so the kills
    // fall at different points of the child's writing.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child shares the parent's folder, so it must never return into the test framework,
        // where TearDown would delete that folder. The catch-all and _exit see to that. It writes
        // only row 1's score, leaving row 3 as the unlock to look for.
        if (child == 0) {
            // The child writes without end until it is killed, somewhere in a write.
            try {
                for (int i = 0;; ++i)
                    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 1, "score",
                                       std::to_string(i % 5));
            } catch (...) {
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(2000 + 1500 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child both reaps it and makes sure its last write is over before the
        // parent reads the table.
        int status = 0;
        ::waitpid(child, &status, 0);

        std::vector<LevelData> levels;
        ASSERT_NO_THROW(levels = LevelData::LoadAll(world()));
        ASSERT_EQ(levels.size(), 6u);
        EXPECT_TRUE(levels[3].unLock);
        // These are the parent's own errors: a copy found damaged by the LoadAll above would
        // appear here, while anything the child logged stayed in the child's memory.
        EXPECT_TRUE(test().errors().empty()) << test().errors().front();
    }
}

TEST_F(StoreTest, AnUnwritableDataDirectoryIsLoggedAndTheGameGoesOn) {
    // An ordinary file stands where a parent folder is needed, so the data folder cannot be made
    // whatever rights the test runs with.
    writeFile(root_ / "not-a-folder", "x");
    fs::path dir = root_ / "not-a-folder" / "data";
    world().platform().setDataDir(dir);

    std::vector<LevelData> levels;
    EXPECT_NO_THROW(levels = LevelData::LoadAll(world()));
    // The six rows have to come from the packaged table, as no copy can be written.
    EXPECT_EQ(levels.size(), 6u);
    EXPECT_NO_THROW(XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 2, "unLock", "1"));

    ASSERT_FALSE(test().errors().empty());
    EXPECT_NE(test().errors().front().find(dir.string()), std::string::npos) << test().errors().front();
}

} // namespace game_test
