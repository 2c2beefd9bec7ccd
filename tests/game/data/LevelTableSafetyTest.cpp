// The level table between two games on one data directory, and copies that parse but are not a
// level table: no unlock or grade is lost that can still be read.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TableFixture.h"
#include "engine/platform/FileLock.h"
#include "game/data/LevelData.h"
#include "game/data/PendingTableWrites.h"
#include "game/data/XmlManager.h"

namespace fs = std::filesystem;
using game::LevelData;
using game::ScoreResult;
using game::XmlManager;

namespace game_test {

namespace {

using LevelTableSafetyTest = TableFixture;

std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name != "LevelLock.xml" && name != "LevelLock.xml.lock")
            out.push_back(name);
    }
    return out;
}

// Runs `work` in a child process; the child's exit status is the number of errors it logged (or 100
// when something escaped).
template <class Work> pid_t child(TableFixture& fixture, testing_support::TestWorld& test, Work work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int status = 100;
        try {
            work();
            status = static_cast<int>(std::min<size_t>(test.errors().size(), 99));
        } catch (...) {
        }
        ::_exit(status);
    }
    (void)fixture;
    return pid;
}

int exitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(LevelTableSafetyTest, TwoGamesWritingAtOnceKeepBothPlayersUnlocks) {
    // Forty levels: one game unlocks the even ones, the other the odd ones, each churning grades in
    // between, while a third only reads. Without the lock a read-modify-write of one game overwrites
    // the other's fresh unlock; with a shared temporary name one game renames the other's half-written
    // file into place.
    std::string table = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Infos>\n";
    for (int id = 0; id < 40; ++id)
        table += "  <Info id=\"" + std::to_string(id) + "\" unLock=\"" + (id == 0 ? "1" : "0") +
                 "\" tween=\"0\" score=\"4\"/>\n";
    table += "</Infos>\n";
    package("LevelLock", table);

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::error_code ec;
        fs::remove(copyFile(), ec);
        auto writer = [&](int parity) {
            return [&, parity] {
                for (int id = parity; id < 40; id += 2) {
                    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", id, "unLock", "1");
                    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 0, "score",
                                       std::to_string(id % 5));
                }
                game::PendingTableWrites::flushAtExit(world());
            };
        };
        pid_t even = child(*this, test(), writer(0));
        pid_t odd = child(*this, test(), writer(1));
        // (Each writer ends as the game does: what waited for the other's lock is saved at its end.)
        pid_t reader = child(*this, test(), [&] {
            for (int i = 0; i < 60; ++i)
                if (LevelData::LoadAll(world()).size() != 40)
                    throw 1;
        });
        EXPECT_EQ(exitStatus(even), 0);
        EXPECT_EQ(exitStatus(odd), 0);
        EXPECT_EQ(exitStatus(reader), 0);

        std::vector<LevelData> levels = LevelData::LoadAll(world());
        ASSERT_EQ(levels.size(), 40u);
        for (const LevelData& level : levels)
            EXPECT_TRUE(level.unLock) << "level " << level.id;
        EXPECT_TRUE(test().errors().empty()) << test().errors().front();
        EXPECT_TRUE(leftovers(dataDir_).empty()) << leftovers(dataDir_).front();
    }
}

// A second game holding the lock never holds this one's frames up, and costs it nothing: the unlock is
// kept, reads see it at once, and it is saved the first retry after the lock is free. (It once waited
// two seconds on the main thread and then dropped the unlock for good.)
TEST_F(LevelTableSafetyTest, AWriteThatFindsTheLockHeldIsKeptAndSavedOnceItIsFree) {
    LevelData::LoadAll(world());
    const std::string before = readCopy();
    auto other =
        std::make_unique<engine::FileLock>(copyFile().string() + ".lock", std::chrono::milliseconds(0));
    ASSERT_TRUE(other->locked());

    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "unLock", "1");
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 3, "score", "0");
    EXPECT_TRUE(test().logged("is locked by another game; unLock = 1 is kept"));
    EXPECT_EQ(test().warnings().size(), 1u) << "one warning for the wait, not one a change";
    EXPECT_TRUE(test().errors().empty()) << test().errors().front();
    EXPECT_EQ(readCopy(), before) << "nothing is written under another game's lock";
    // The game goes on with what it changed.
    std::vector<LevelData> levels = LevelData::LoadAll(world());
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_TRUE(levels[3].unLock);
    EXPECT_EQ(levels[3].screResult, ScoreResult::S);

    // Frames go by; while the lock is held the retries find it busy and keep the changes.
    for (int frame = 0; frame < 3 * game::PendingTableWrites::kRetryFrames; ++frame)
        test().world().step();
    EXPECT_EQ(readCopy(), before);
    EXPECT_TRUE(test().errors().empty()) << test().errors().front();

    other.reset(); // the other game's write is done
    for (int frame = 0; frame < game::PendingTableWrites::kRetryFrames; ++frame)
        test().world().step();
    EXPECT_NE(readCopy(), before) << "saved at the first retry after the lock is free";
    EXPECT_TRUE(test().logged("2 changes that waited for the lock saved"));
    EXPECT_EQ(game::PendingTableWrites::of(world()).size(), 0u);

    // Read by a fresh game, from the disk alone.
    testing_support::TestWorld fresh((root_ / "resources").string());
    fresh->platform().setDataDir(dataDir_);
    levels = LevelData::LoadAll(fresh.world());
    EXPECT_TRUE(levels[3].unLock);
    EXPECT_EQ(levels[3].screResult, ScoreResult::S);
}

// At the game's end what still waits gets one more try, with a wait; what cannot be saved even then
// is named in an error.
TEST_F(LevelTableSafetyTest, TheGamesEndSavesWhatWaitedOrNamesWhatIsLost) {
    LevelData::LoadAll(world());
    {
        engine::FileLock other(copyFile().string() + ".lock", std::chrono::milliseconds(0));
        XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 4, "unLock", "1");
    }
    game::PendingTableWrites::flushAtExit(world());
    EXPECT_TRUE(test().errors().empty()) << test().errors().front();
    testing_support::TestWorld fresh((root_ / "resources").string());
    fresh->platform().setDataDir(dataDir_);
    EXPECT_TRUE(LevelData::LoadAll(fresh.world())[4].unLock);

    // A data folder that cannot hold the lock file is no wait: the change is lost at once, and said.
    fs::remove(copyFile().string() + ".lock");
    fs::create_directory(copyFile().string() + ".lock");
    test().clearLog();
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 5, "unLock", "1");
    EXPECT_TRUE(test().logged("unLock = 1 is not saved"));
    EXPECT_EQ(game::PendingTableWrites::of(world()).size(), 0u);
}

// A copy that is a symbolic link (a player keeping progress on another disk) is written through:
// the file it names takes the change and the link stays a link.
TEST_F(LevelTableSafetyTest, ACopyThatIsALinkIsWrittenThrough) {
    fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "kept.xml", kLevelTable);
    fs::create_directories(dataDir_);
    fs::create_symlink(fs::path("..") / "elsewhere" / "kept.xml", copyFile());
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 2, "unLock", "1");
    EXPECT_TRUE(fs::is_symlink(copyFile())) << "the link was replaced by a plain file";
    EXPECT_NE(readFile(elsewhere / "kept.xml").find(R"(id="2" unLock="1")"), std::string::npos);
    EXPECT_TRUE(LevelData::LoadAll(world())[2].unLock);
    EXPECT_TRUE(test().errors().empty()) << test().errors().front();
    for (auto& e : fs::directory_iterator(elsewhere))
        EXPECT_EQ(e.path().filename(), "kept.xml") << "a temporary file left beside the target";
}

TEST_F(LevelTableSafetyTest, ACopyThatIsNotALevelTableIsSetAsideKeepingWhatItStillSays) {
    struct Case {
        const char* name;
        std::string copy;
        std::vector<bool> unlocked;      // levels 0 to 5 after the rebuild
        std::vector<ScoreResult> grades; // the same
    };
    using S = ScoreResult;
    // The packaged table: 0 and 1 open, 1 graded A, the rest locked and ungraded (D).
    const Case cases[] = {
        {"another root element",
         R"(<Levels><Info id="2" unLock="1" tween="1" score="2"/><Info id="4" unLock="1" tween="0" score="4"/></Levels>)",
         {true, true, true, false, true, false},
         {S::D, S::A, S::B, S::D, S::D, S::D}},
        {"an id that is not a number",
         R"(<Infos><Info id="x" unLock="1" tween="1" score="0"/><Info id="3" unLock="1" tween="1" score="3"/></Infos>)",
         {true, true, false, true, false, false},
         {S::D, S::A, S::D, S::C, S::D, S::D}},
        {"a row without its score",
         R"(<Infos><Info id="2" unLock="1" tween="1"/></Infos>)",
         {true, true, true, false, false, false},
         {S::D, S::A, S::D, S::D, S::D, S::D}},
        {"an unreadable score, a worse grade and a better one (under another root)",
         R"(<Table><Info id="1" unLock="1" tween="1" score="3"/><Info id="2" unLock="1" tween="1" score="S"/><Info id="5" unLock="1" tween="1" score="0"/></Table>)",
         {true, true, true, false, false, true},
         {S::D, S::A, S::D, S::D, S::D, S::S}},
        {"no rows at all",
         R"(<Infos/>)",
         {true, true, false, false, false, false},
         {S::D, S::A, S::D, S::D, S::D, S::D}},
        {"cut off in the middle of a row",
         "<?xml version=\"1.0\"?>\n<Infos>\n  <Info id=\"4\" unLock=\"1\" tween=\"1\" score=\"2\"/>\n  <Info "
         "id=\"3\" unLock=\"1\" tw",
         {true, true, false, true, true, false},
         {S::D, S::A, S::D, S::D, S::B, S::D}},
        // Past the size a table may have (1 MiB): once refused whole, losing the unlocks at its top.
        {"larger than a table may be",
         R"(<Infos><Info id="3" unLock="1" tween="1" score="1"/><Info id="5" unLock="1" tween="0" score="4"/><!-- )" +
             std::string(1100000, 'x') + " --></Infos>",
         {true, true, false, true, false, true},
         {S::D, S::A, S::D, S::A, S::D, S::D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dataDir_, ec))
            fs::remove(e.path(), ec);
        writeCopy(c.copy);
        test().clearLog();

        std::vector<LevelData> levels;
        ASSERT_NO_THROW(levels = LevelData::LoadAll(world()));

        ASSERT_EQ(levels.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(levels[i].unLock, c.unlocked[i]) << "level " << i;
            EXPECT_EQ(levels[i].screResult, c.grades[i]) << "level " << i;
        }
        ASSERT_FALSE(test().errors().empty());
        EXPECT_TRUE(test().logged(copyFile().string()));
        EXPECT_EQ(readFile(copyFile().string() + ".damaged"), c.copy);
        // The rebuilt table is the table of record now, and takes the next win.
        XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", 5, "tween", "1");
        test().clearLog();
        levels = LevelData::LoadAll(world());
        EXPECT_TRUE(levels[5].Tweened);
        EXPECT_EQ(levels[2].unLock, c.unlocked[2]);
        EXPECT_TRUE(test().errors().empty()) << test().errors().front();
    }
}

TEST_F(LevelTableSafetyTest, ValuesOutsideTheirFormsInASoundCopyAreNoGradeNotDamage) {
    // A score that is a number but no grade, flags that are not "1".
    const std::string copy = R"(<Infos><Info id="0" unLock="1" tween="1" score="5"/>)"
                             R"(<Info id="1" unLock="yes" tween="" score="-1"/></Infos>)";
    writeCopy(copy);

    std::vector<LevelData> levels = LevelData::LoadAll(world());

    ASSERT_EQ(levels.size(), 2u) << "the copy is the table of record";
    EXPECT_EQ(levels[0].screResult, ScoreResult::D) << "no grade, never S";
    EXPECT_FALSE(levels[1].unLock);
    EXPECT_EQ(readCopy(), copy);
    EXPECT_FALSE(fs::exists(copyFile().string() + ".damaged"));
    EXPECT_TRUE(test().errors().empty()) << test().errors().front();
}

TEST_F(LevelTableSafetyTest, WritesLeaveNoTemporaryFilesOfTheirOwnOrOfKilledOnes) {
    LevelData::LoadAll(world());
    writeFile(copyFile().string() + ".tmp.Ab12Cd", "<Inf");
    writeFile(copyFile().string() + ".tmp", "<Inf");
    writeFile(dataDir_ / "LevelLock.xml.tmpfile-of-someone-else", "keep");
    writeFile(dataDir_ / "HeroInfo.xml.tmp.Zz99Yy", "keep");

    for (int i = 0; i < 5; ++i)
        XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", i, "unLock", "1");

    auto left = leftovers(dataDir_);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"HeroInfo.xml.tmp.Zz99Yy", "LevelLock.xml.tmpfile-of-someone-else"}));
    EXPECT_TRUE(LevelData::LoadAll(world())[4].unLock);
}

} // namespace game_test
