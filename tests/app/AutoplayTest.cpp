// The built-in player through the real program: it wins the first level in most seeds and loses some
// of the last, and a few bouts on every level (each restarted from its result panel, as a person
// would) run clean: no error logged, a clean exit. The sanitizer build runs the same bouts, so this
// is also the short version of the soak (`make soak` plays a thousand).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BoutLine {
    int level = -1;
    bool won = false;
    std::string outcome; // the line from the level to the combo: time, HP left, grade
};

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bladeband-autoplay-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `bouts` bouts of `level` with `seed`; returns the bouts' lines and fails on errors logged.
    // level -1: from the boot scene, through the menu and the level selection.
    std::vector<BoutLine> play(int level, uint64_t seed, int bouts) {
        // Each run its own fresh data folder: a second run must not start with the first one's unlocks.
        std::string tag = std::to_string(level) + "-" + std::to_string(seed) + "-" + std::to_string(++runs);
        fs::path log = dir / ("log-" + tag);
        std::string start = level >= 0 ? " --level " + std::to_string(level) : std::string();
        std::string cmd = std::string(BLADEBAND_BINARY) + " --headless --autoplay" + start + " --bouts " +
                          std::to_string(bouts) + " --seed " + std::to_string(seed) +
                          " --frames 200000 --data-dir " + (dir / ("data-" + tag)).string() +
                          " >/dev/null 2>" + log.string();
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(log);
        std::vector<BoutLine> lines;
        static const std::regex bout(R"(autoplay: bout \d+ (level (\d+) (won|lost).* combo \d+))");
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.find("[error]"), std::string::npos)
                << "level " << level << " seed " << seed << ": " << line;
            std::smatch m;
            if (std::regex_search(line, m, bout))
                lines.push_back({std::stoi(m[2]), m[3] == "won", m[1]});
        }
        EXPECT_EQ(static_cast<int>(lines.size()), bouts) << "level " << level << " seed " << seed;
        return lines;
    }
    fs::path dir;
    int runs = 0;
};

TEST_F(AutoplayTest, WinsTheFirstLevelMostlyAndLosesSomeOfTheLast) {
    int wins0 = 0, losses5 = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        for (const BoutLine& b : play(0, seed, 1)) {
            EXPECT_EQ(b.level, 0);
            wins0 += b.won ? 1 : 0;
        }
        for (const BoutLine& b : play(5, seed, 1)) {
            EXPECT_EQ(b.level, 5);
            losses5 += b.won ? 0 : 1;
        }
    }
    EXPECT_GE(wins0, 3) << "of 4 bouts on level 0";
    EXPECT_GE(losses5, 1) << "of 4 bouts on level 5";
}

TEST_F(AutoplayTest, BoutsOnEveryLevelRestartAndRunClean) {
    for (int level = 1; level <= 4; ++level)
        for (const BoutLine& b : play(level, 100 + static_cast<uint64_t>(level), 2))
            EXPECT_EQ(b.level, level);
}

// From the splash: the menu's START, the selection's START on level 0, the bout; after the win the
// result panel's continue leads back to the selection, and the next level unlocked is played. Run
// twice with one seed it plays the same bouts: the loading screen's switch waits for the load
// instead of landing on whichever frame the worker happened to finish by.
TEST_F(AutoplayTest, FromTheMenuItPlaysTheGameLevelAfterLevel) {
    std::vector<BoutLine> bouts = play(-1, 2, 2);
    ASSERT_EQ(bouts.size(), 2u);
    EXPECT_EQ(bouts[0].level, 0);
    EXPECT_TRUE(bouts[0].won);
    EXPECT_EQ(bouts[1].level, 1) << "the won level's successor, unlocked by the win";

    std::vector<BoutLine> again = play(-1, 2, 2);
    ASSERT_EQ(again.size(), 2u);
    for (size_t i = 0; i < bouts.size(); ++i)
        EXPECT_EQ(again[i].outcome, bouts[i].outcome) << "bout " << i + 1 << " of the same seed";
}

} // namespace
