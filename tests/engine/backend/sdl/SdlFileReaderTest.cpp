// SDL's file reader: byte ranges, errors that name the file, and the game's assets read the way an
// APK holds them (a relative "resources" root, as on a phone) giving what the folder on disk gives.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInstall.h"
#include "engine/backend/sdl/SdlFileReader.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Holds a ten-byte file in which each digit equals its own offset, so the text of a range shows
// where it began and ended.
class SdlFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("bladeband-sdl-reader-" + std::to_string(::getpid()) + ".bin");
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before a test reads them.
        std::ofstream(file_, std::ios::binary) << "0123456789";
    }
    void TearDown() override {
        // The error_code form does not throw, so a file already gone cannot fail the clean-up.
        std::error_code ec;
        fs::remove(file_, ec);
    }
    fs::path file_;
    SdlFileReader reader_;
};

TEST_F(SdlFileReaderTest, ReadsTheRangeAskedAndStopsAtTheEnd) {
    struct Case {
        int64_t offset, count;
        const char* bytes;
    };
    // A count past the end is cut short: 100 bytes from 8 give "89". Starting at the end (10) or
    // beyond it (50) gives an empty string rather than an error.
    const Case cases[] = {
        {0, 10, "0123456789"}, {3, 4, "3456"}, {8, 100, "89"}, {10, 5, ""}, {50, 1, ""}, {4, 0, ""},
    };
    // The plain reader goes through the same cases, because the two have to be interchangeable
    // behind FileReader.
    StdFileReader plain;
    for (const FileReader* reader :
         {static_cast<const FileReader*>(&reader_), static_cast<const FileReader*>(&plain)}) {
        SCOPED_TRACE(reader->name());
        for (const Case& c : cases)
            EXPECT_EQ(reader->read(file_.string(), c.offset, c.count), c.bytes) << c.offset << "+" << c.count;
        EXPECT_EQ(reader->size(file_.string()), 10);
        // A head is the range from the start and the whole size, read together.
        for (int64_t count : {0, 4, 10, 100}) {
            FileReader::Head head = reader->readHead(file_.string(), count);
            EXPECT_EQ(head.bytes, std::string("0123456789").substr(0, static_cast<size_t>(count))) << count;
            EXPECT_EQ(head.size, 10) << count;
        }
        EXPECT_EQ(reader->readAll(file_.string()), "0123456789");
        // The second argument is the largest size accepted. Ten bytes against a limit of 9 throw;
        // they are not cut to fit.
        EXPECT_THROW(reader->readAll(file_.string(), 9), ResourceError) << "refused by its size";
    }
}

TEST_F(SdlFileReaderTest, AMissingFileOrABadRangeIsAnErrorNamingTheFile) {
    std::string missing = (fs::temp_directory_path() / "bladeband-no-such-file.bin").string();
    EXPECT_FALSE(reader_.size(missing));
    EXPECT_FALSE(reader_.exists(missing));
    // Lambdas have distinct types, so they are wrapped in std::function to share one list. The
    // last one asks for a negative offset in a file that does exist.
    for (auto read : {std::function<void()>([&] { reader_.read(missing, 0, 1); }),
                      std::function<void()>([&] { reader_.readAll(missing); }),
                      std::function<void()>([&] { reader_.read(file_.string(), -1, 1); })}) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const ResourceError& e) {
            std::string what = e.what();
            // The loop is shared by both paths, so either name will do.
            EXPECT_TRUE(what.find(missing) != std::string::npos ||
                        what.find(file_.string()) != std::string::npos)
                << what;
        }
    }
}

TEST_F(SdlFileReaderTest, BothReadersAgreeOnWhatIsAFile) {
    fs::path dir = file_.string() + ".d";
    fs::path empty = file_.string() + ".empty";
    fs::create_directories(dir);
    std::ofstream(empty, std::ios::binary).flush();
    struct Case {
        fs::path path;
        // Empty means the path is not a readable file, which is different from a file of size 0.
        std::optional<int64_t> size;
    };
    const Case cases[] = {
        {file_, 10},
        {empty, 0},
        {dir, std::nullopt},
        {file_.string() + ".missing", std::nullopt},
    };
    StdFileReader plain;
    for (const Case& c : cases) {
        for (const FileReader* reader :
             {static_cast<const FileReader*>(&reader_), static_cast<const FileReader*>(&plain)}) {
            SCOPED_TRACE(std::string(reader->name()) + " " + c.path.string());
            EXPECT_EQ(reader->size(c.path.string()), c.size);
            // This asks whether there is a size, not whether it is above zero, so the empty file
            // comes this way and must read as 0 bytes without an error.
            if (c.size) {
                EXPECT_EQ(reader->readAll(c.path.string()).size(), static_cast<size_t>(*c.size));
                EXPECT_EQ(reader->readHead(c.path.string(), 4).size, *c.size);
            } else {
                EXPECT_THROW(reader->readAll(c.path.string()), ResourceError);
                EXPECT_THROW(reader->readHead(c.path.string(), 4), ResourceError);
            }
        }
    }
    fs::remove(empty);
    // fs::remove deletes a folder only when it is empty, which this one still is.
    fs::remove(dir);
}

// A world laid out as on a phone: the working folder is the assets folder and the resource root is
// the relative "resources", which SDL resolves inside the APK there and in the folder here.
class ApkLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown for the tests that follow.
        before_ = fs::current_path();
        fs::current_path(testing_support::assetsDir());
    }
    void TearDown() override { fs::current_path(before_); }
    static void install(TestWorld& tw) {
        installRender(tw.world());
        installAudio(tw.world());
    }
    fs::path before_;
};

TEST_F(ApkLayoutTest, TheGameAssetsReadThroughSdlAsOnDisk) {
    TestWorld phone("resources");
    // Installed before anything is loaded, so the index and the assets below come through SDL. The
    // disk world keeps its default reader and serves as the reference.
    installSdlFileReader(phone.world());
    install(phone);
    TestWorld disk(testing_support::assetsDir() + "/resources");
    install(disk);
    ASSERT_TRUE(phone->resources().index()) << "the shipped index is read through SDL";
    EXPECT_EQ(phone->resources().fileReader().name(), std::string("sdl"));

    for (const char* text : {"xml/HeroInfo", "xml/LevelLock", "Scenes/build"}) {
        auto a = phone->resources().load<TextAsset>(text);
        auto b = disk->resources().load<TextAsset>(text);
        ASSERT_TRUE(a && b) << text;
        EXPECT_EQ(a->text(), b->text()) << text;
    }
    auto pa = phone->resources().load<Texture>("Showcase/disc");
    auto pb = disk->resources().load<Texture>("Showcase/disc");
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->width(), pb->width());
    EXPECT_EQ(pa->height(), pb->height());
    EXPECT_EQ(pa->file(), "resources/Showcase/disc.png") << "a relative path, as the APK names it";

    for (const char* folder : {"Sound/hero/attack", "Music/fight"}) {
        auto a = phone->resources().loadAll<AudioClip>(folder);
        auto b = disk->resources().loadAll<AudioClip>(folder);
        ASSERT_FALSE(a.empty()) << folder;
        // Equal sizes are required before the loop, which indexes both lists together and so also
        // checks that the clips come in the same order.
        ASSERT_EQ(a.size(), b.size()) << folder;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->resourcePath(), b[i]->resourcePath());
            EXPECT_DOUBLE_EQ(a[i]->length(), b[i]->length()) << a[i]->resourcePath();
        }
    }
    auto sprites = phone->resources().loadAll<Sprite>("Sprites/Background");
    EXPECT_EQ(sprites.size(), disk->resources().loadAll<Sprite>("Sprites/Background").size());
    EXPECT_FALSE(sprites.empty());
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(phone.errors().empty()) << phone.errors().front();
}

TEST_F(ApkLayoutTest, PicturesAndFontsDecodeFromRelativePaths) {
    TestWorld phone("resources");
    installSdlFileReader(phone.world());
    install(phone);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    // A software renderer draws into the surface's memory, so no window or video driver is needed.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    {
        // The inner scope ends the wrapper before the SDL renderer it draws with is destroyed.
        // That one is destroyed by the test itself, and the surface it draws into goes last.
        SdlRenderer renderer(sdl, {"fonts"}, phone->log());
        renderer.setPresents(false);
        EXPECT_TRUE(renderer.textTexture("42", TextStyle{"DejaVuSans.ttf", 20, 0}))
            << "fonts/ under the assets";
        auto texture = phone->resources().load<Texture>("Showcase/disc");
        ASSERT_TRUE(texture);
        Vertex v[3] = {
            {{0, 0}, {1, 1, 1, 1}, {0, 0}}, {{10, 0}, {1, 1, 1, 1}, {1, 0}}, {{0, 10}, {1, 1, 1, 1}, {0, 1}}};
        int idx[3] = {0, 1, 2};
        renderer.beginFrame({0, 0, 0, 1});
        renderer.drawGeometry(texture.get(), v, idx);
        renderer.endFrame();
        // One picture was drawn, so one was decoded; the text texture made earlier does not count.
        EXPECT_EQ(renderer.picturesDecoded(), 1);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(phone.errors().empty()) << phone.errors().front();
}

} // namespace
