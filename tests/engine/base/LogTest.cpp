// The log file stays readable and bounded however often a message repeats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

// The newline that ends the last line gives no extra empty entry, and a file that cannot be opened
// gives an empty list.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// A fresh directory for each test lets a test count the files in it, and removes rotated files
// along with the log.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bladeband-log-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "bladeband.log";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_, file_;
};

TEST_F(LogFileTest, RepeatedLinesAreCountedInTheFileButReachEverySink) {
    int sinkLines = 0;
    {
        engine::Log log;
        log.setStderr(false);
        log.addSink([&](engine::LogLevel, const std::string&) { ++sinkLines; });
        ASSERT_TRUE(log.openFile(file_.string()));
        log.info("start");
        for (int i = 0; i < 1000; ++i)
            log.error("cannot load the template \"Prefabs/T\"");
        log.warn("another");
        log.warn("another");
        log.info("end");
        log.info("end");
        log.info("end");
    } // the count of the last line is written when the log closes
    // 1 start + 1000 errors + 2 warnings + 3 ends: folding happens only on the way to the file.
    EXPECT_EQ(sinkLines, 1006);
    EXPECT_EQ(lines(file_), (std::vector<std::string>{
                                "[info] start",
                                "[error] cannot load the template \"Prefabs/T\"",
                                "[error] (the line above was repeated 999 more times)",
                                "[warning] another",
                                "[warning] (the line above was repeated 1 more time)",
                                "[info] end",
                                "[info] (the line above was repeated 2 more times)",
                            }));
}

TEST_F(LogFileTest, AnEndlessRepeatIsReportedNowAndThen) {
    engine::Log log;
    log.setStderr(false);
    ASSERT_TRUE(log.openFile(file_.string()));
    // The first line is written as it is, leaving 20004 repeats: two full reports of 10000, each
    // counted from the one before, and 4 still pending because the log is open when the file is
    // read.
    for (long i = 0; i < 2 * engine::Log::kRepeatReport + 5; ++i)
        log.error("tick");
    auto l = lines(file_);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], "[error] (the line above was repeated 10000 more times)");
    EXPECT_EQ(l[2], "[error] (the line above was repeated 10000 more times)");
}

TEST_F(LogFileTest, TheFileIsRotatedAtItsSizeKeepingThePreviousOne) {
    {
        engine::Log log;
        log.setStderr(false);
        log.setMaxFileBytes(1000);
        ASSERT_TRUE(log.openFile(file_.string()));
        // Distinct lines, so none is folded: 5000 lines of about 20 bytes.
        for (int i = 0; i < 5000; ++i)
            log.info("line number ", i);
        log.info("the last line");
    }
    ASSERT_TRUE(fs::exists(file_.string() + ".1"));
    EXPECT_LT(fs::file_size(file_), 1000u);
    // The rotated file may end slightly past the limit of 1000, by less than 100 bytes.
    EXPECT_LT(fs::file_size(file_.string() + ".1"), 1100u);
    EXPECT_EQ(lines(file_).back(), "[info] the last line");
    // The previous file holds the lines just before the current one's.
    auto previous = lines(file_.string() + ".1");
    auto current = lines(file_);
    // Both files must have a numbered line at the place read here. If a changed count or limit
    // left only "the last line" in the current file, std::stoi would throw.
    int lastPrevious = std::stoi(previous.back().substr(std::string("[info] line number ").size()));
    int firstCurrent = std::stoi(current.front().substr(std::string("[info] line number ").size()));
    EXPECT_EQ(lastPrevious + 1, firstCurrent);
    // Just the log and its ".1": each rotation replaces the previous file instead of adding
    // another.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(LogFileTest, AFileAlreadyPastTheLimitIsRotatedWhenOpened) {
    // The temporary stream closes at the end of this statement, so all 5001 bytes (5000 and the
    // newline) are on file before the log opens it.
    std::ofstream(file_) << std::string(5000, 'x') << "\n";
    engine::Log log;
    log.setStderr(false);
    log.setMaxFileBytes(1000);
    ASSERT_TRUE(log.openFile(file_.string()));
    log.info("fresh");
    EXPECT_EQ(lines(file_), std::vector<std::string>{"[info] fresh"});
    // The old content moves over whole, with nothing added or cut.
    EXPECT_EQ(fs::file_size(file_.string() + ".1"), 5001u);
}

} // namespace
