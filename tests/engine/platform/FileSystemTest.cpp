// Whole-file writes of what the game keeps: a file that already holds the bytes is left alone (no
// second flush at every bout's end), anything else is replaced.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bladeband-fs-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static ino_t inode(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    fs::path dir_;
};

// A write that replaces the file renames a new one over it, so the file's inode tells whether it was
// written again.
TEST_F(FileSystemTest, AFileIsRewrittenOnlyWhenItsBytesChange) {
    const std::string big(10000, 'x'); // longer than one slice of the comparison
    struct Case {
        const char* why;
        std::string before; // empty: no file yet
        std::string after;
        bool rewritten;
    };
    const Case cases[] = {
        {"the same bytes: nothing to flush", "<Info a=\"1\"/>", "<Info a=\"1\"/>", false},
        {"the same bytes over several slices", big, big, false},
        {"same length, one byte differs", "<Info a=\"1\"/>", "<Info a=\"2\"/>", true},
        {"a difference past the first slice", big, big.substr(0, 9999) + "y", true},
        {"what is kept is a prefix of the new text", "<Info", "<Info a=\"1\"/>", true},
        {"the new text is a prefix of what is kept", "<Info a=\"1\"/>", "<Info", true},
        {"an empty text over a kept one", "<Info/>", "", true},
        {"no file yet", "", "<Info/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path file = dir_ / "LevelLock.xml";
        fs::remove(file);
        if (!c.before.empty())
            engine::writeFileAtomic(file, c.before);
        const ino_t was = inode(file);
        engine::writeFileAtomic(file, c.after);
        EXPECT_EQ(read(file), c.after);
        EXPECT_EQ(inode(file) != was, c.rewritten);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
            << "a temporary file was left behind";
    }
}

// Through a link the comparison is with the file it names, and an unchanged write leaves both.
TEST_F(FileSystemTest, AnUnchangedWriteThroughALinkLeavesTheLinkAndItsFile) {
    const fs::path kept = dir_ / "kept.xml";
    const fs::path link = dir_ / "LevelLock.xml";
    engine::writeFileAtomic(kept, "<Info/>");
    fs::create_symlink("kept.xml", link);
    const ino_t was = inode(kept);

    engine::writeFileAtomic(link, "<Info/>");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(inode(kept), was);

    engine::writeFileAtomic(link, "<Info a=\"1\"/>");
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a plain file";
    EXPECT_EQ(read(kept), "<Info a=\"1\"/>");
}

} // namespace
