// The app's lifecycle in a real window (run under Xvfb): the SDL events a phone sends when the game
// goes to the background and comes back, loses its render device or gets the back button, pushed
// into SDL's queue and handled by the window back end as they would be on the device.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFileReader.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/match/PauseHelper.h"
#include "game/setup/GameTypes.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands in for the bout's pause: on going away it stops the game's clock and shows its panel, as
// the fight's pause menu does when it hears the platform's signal.
class PauseOnBackground : public Component {
public:
    GameObject* panel = nullptr;
    int heard = 0;
    void onEnable() override { world().platform().backgroundChanged.add(this, &PauseOnBackground::changed); }
    void onDisable() override {
        world().platform().backgroundChanged.remove(this, &PauseOnBackground::changed);
    }
    void changed(bool away) {
        ++heard;
        if (!away)
            return;
        world().time().setTimeScale(0);
        if (panel)
            panel->setActive(true);
    }
};

class LifecycleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "run under Xvfb (scripts/with-xvfb.sh)";
        // A sound device that needs no hardware, so the mixer really opens and pauses.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        game::registerAllTypes(tw_.world());
        installSdlFileReader(tw_.world());
        SdlBackendDef def;
        def.width = 320;
        def.height = 180;
        def.captureFrames = {2, 3};
        std::string why;
        backend_ = SdlBackend::create(def, why);
        ASSERT_TRUE(backend_) << why;
        ASSERT_TRUE(backend_->attach(tw_.world()));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        tw_->shutdown();
        backend_.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    // One frame of the game's loop with these events in SDL's queue.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        tw_->beginFrame();
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        backend_->pollEvents(tw_.world());
        if (backend_->active())
            tw_->frame(1.0f / 60.0f);
    }
    static SDL_Event app(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    SdlRenderer& renderer() { return dynamic_cast<SdlRenderer&>(RenderSystem::of(tw_.world()).renderer()); }
    const char* output() { return AudioSystem::of(tw_.world()).output().name(); }
    // Frames until the sound device is open: the back end opens it once a frame is shown and a
    // worker has loaded SDL_mixer (tens of milliseconds); two seconds of frames at the most.
    bool framesUntilSound() {
        for (int i = 0; i < 2000 && std::string(output()) != "SDL_mixer"; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::string(output()) == "SDL_mixer";
    }

    testing_support::TestWorld tw_{testing_support::assetsDir() + "/resources"};
    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(LifecycleWindowTest, GoingAwayPausesTheBoutAndTheMixerAndComingBackResumesTheMixer) {
    GameObject& bout = tw_->createObject("Bout");
    GameObject& panel = tw_->createObject("PausePanel");
    panel.setActive(false);
    auto& pauser = bout.addComponent<PauseOnBackground>();
    pauser.panel = &panel;
    auto& music = tw_->createObject("Music").addComponent<AudioSource>();
    music.setClip(tw_->resources().load<AudioClip>("Music/fight/fight0"));
    music.setLoop(true);
    // As the menu's music does: it starts before the first frame, on the silent output.
    music.play();
    frame();
    EXPECT_STREQ(output(), "silent") << "no frame waits for the sound device";
    ASSERT_TRUE(framesUntilSound()) << "the dummy sound device opened after the first frame";
    ASSERT_EQ(Mix_PlayingMusic() + Mix_Playing(-1), 1) << "the music begun before it is heard";

    // The order a phone sends: will enter, did enter (both count once).
    frame({app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)});
    EXPECT_FALSE(backend_->active());
    EXPECT_TRUE(tw_->platform().inBackground());
    EXPECT_EQ(pauser.heard, 1);
    EXPECT_TRUE(AudioSystem::of(tw_.world()).paused());
    EXPECT_TRUE(Mix_PausedMusic() || Mix_Paused(-1) == 1) << "the mixer holds the clip";
    EXPECT_FLOAT_EQ(tw_->time().timeScale(), 0);

    frame({app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_TRUE(backend_->active());
    EXPECT_FALSE(tw_->platform().inBackground());
    EXPECT_EQ(pauser.heard, 2);
    EXPECT_FALSE(AudioSystem::of(tw_.world()).paused());
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(panel.activeSelf()) << "the pause menu is what the player comes back to";
    EXPECT_FLOAT_EQ(tw_->time().timeScale(), 0) << "the bout stays paused until the player resumes it";
}

// The real fight: the bout running after its opening, the app sent to the background and back.
TEST_F(LifecycleWindowTest, ABoutSentToTheBackgroundComesBackPausedWithItsMenu) {
    std::string pattern = (fs::temp_directory_path() / "bladeband-bout-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    tw_->platform().setDataDir(pattern);
    ASSERT_TRUE(tw_->scenes().loadBuildList());
    ASSERT_TRUE(game::startLevel(tw_.world(), 0));
    // Past the ready-go opening (a few seconds of game time).
    for (int i = 0; i < 6 * 60 && game::GameSetting::gameState != game::GameState::Game; ++i)
        frame();
    for (int i = 0; i < 30; ++i)
        frame();
    ASSERT_EQ(game::GameSetting::gameState, game::GameState::Game) << "the bout runs";
    ASSERT_TRUE(game::PauseHelper::share.get());
    ASSERT_FALSE(game::PauseHelper::share->paused());
    ASSERT_FLOAT_EQ(tw_->time().timeScale(), 1);

    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(pattern))
            names.push_back(e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())));
        std::sort(names.begin(), names.end());
        return names;
    };
    auto before = listing();
    frame({app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)});
    EXPECT_TRUE(AudioSystem::of(tw_.world()).paused());
    EXPECT_EQ(listing(), before) << "going away starts no save that could be cut short";
    frame({app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)});
    for (int i = 0; i < 30; ++i)
        frame(); // the panel comes in on real time
    ASSERT_TRUE(game::PauseHelper::share.get());
    EXPECT_TRUE(game::PauseHelper::share->paused()) << "the pause menu is what the player comes back to";
    EXPECT_FLOAT_EQ(tw_->time().timeScale(), 0) << "and the bout waits for the player";
    EXPECT_FALSE(AudioSystem::of(tw_.world()).paused()) << "the sound is back";
    EXPECT_TRUE(tw_.errors().empty()) << tw_.errors().front();
    fs::remove_all(pattern);
}

TEST_F(LifecycleWindowTest, GoingAwayWritesNothingToThePlayersData) {
    std::string pattern = (fs::temp_directory_path() / "bladeband-bg-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    tw_->platform().setDataDir(pattern);
    ASSERT_TRUE(tw_->scenes().loadBuildList());
    ASSERT_TRUE(tw_->scenes().loadNow("menu"));
    frame();
    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(pattern))
            names.push_back(e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())));
        std::sort(names.begin(), names.end());
        return names;
    };
    auto before = listing();
    frame({app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)});
    EXPECT_EQ(listing(), before) << "no save starts on the way out, so none can be cut short";
    frame({app(SDL_APP_DIDENTERFOREGROUND)});
    fs::remove_all(pattern);
}

TEST_F(LifecycleWindowTest, TheFightsSheetsAreDecodedDuringItsBackgroundLoadNotOnItsFirstFrame) {
    ASSERT_TRUE(tw_->scenes().loadBuildList());
    ASSERT_TRUE(tw_->scenes().loadNow("menu"));
    frame();
    const int level = game::GameSetting::currentLevelId;
    game::GameSetting::currentLevelId = 0; // the first boss, 2001
    auto load = tw_->scenes().loadAsync("fight");
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
    }
    ASSERT_TRUE(load->isDone());
    ASSERT_FALSE(load->failed());
    // Active, and no frame of it has run: the hero's and the boss's sheets are textures already.
    auto sheets = {tw_->resources().load<Texture>("Sprites/Hero/hero"),
                   tw_->resources().load<Texture>("Sprites/Boss/2001/2001")};
    for (auto& sheet : sheets) {
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(renderer().holdsPicture(sheet->file())) << sheet->file();
    }
    int64_t decoded = renderer().picturesDecoded();
    frame();
    EXPECT_EQ(renderer().picturesDecoded(), decoded) << "the small pictures were decoded in the load too";
    game::GameSetting::currentLevelId = level;
}

TEST_F(LifecycleWindowTest, ARenderDeviceResetDrawsTheSamePictureFromReloadedTextures) {
    ASSERT_TRUE(tw_->scenes().loadBuildList());
    ASSERT_TRUE(tw_->scenes().loadNow("showcase")); // sprites, sliced panels and texts
    tw_->time().setTimeScale(0);                    // the same picture twice
    frame();
    frame();
    int64_t pictures = renderer().picturesDecoded();
    int64_t texts = renderer().textsRasterised();
    ASSERT_GT(pictures, 0);
    ASSERT_GT(texts, 0);
    std::string dir = fs::temp_directory_path().string();
    std::string before = dir + "/bladeband-reset-before-" + std::to_string(::getpid()) + ".png";
    std::string after = dir + "/bladeband-reset-after-" + std::to_string(::getpid()) + ".png";
    std::string why;
    ASSERT_TRUE(backend_->screenshot(before, why)) << why;

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    frame({reset});
    EXPECT_EQ(renderer().picturesDecoded(), 2 * pictures) << "every picture decoded again";
    EXPECT_GE(renderer().textsRasterised(), 2 * texts) << "texts held by components drawn again";
    ASSERT_TRUE(backend_->screenshot(after, why)) << why;

    SDL_Surface* a = IMG_Load(before.c_str());
    SDL_Surface* b = IMG_Load(after.c_str());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    ASSERT_EQ(a->format->format, b->format->format);
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        differing +=
            std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                        static_cast<char*>(b->pixels) + y * b->pitch, a->w * a->format->BytesPerPixel) != 0;
    EXPECT_EQ(differing, 0) << "rows differing after the reset";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    fs::remove(before);
    fs::remove(after);
}

TEST_F(LifecycleWindowTest, ThePhonesBackButtonIsTheBackKey) {
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE))
        << "the back button reaches the game instead of closing the activity";
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    down.key.state = SDL_PRESSED;
    tw_->beginFrame();
    SDL_PushEvent(&down);
    backend_->pollEvents(tw_.world());
    EXPECT_TRUE(tw_->input().backPressed());
    EXPECT_FALSE(tw_->input().quitRequested()) << "back is a key, not a quit";
}

// Android may start the game's main again in the same process (the activity is made anew): the second
// run must open its window, sound and world afresh and find no state left by the first.
TEST(RelaunchWindowTest, TheGameRunsTwiceInOneProcess) {
    ASSERT_TRUE(std::getenv("DISPLAY"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (fs::temp_directory_path() / "bladeband-relaunch-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        std::ostringstream out, err;
        int status = app::runMain({"bladeband", "--frames", "20", "--window", "320x180", "--data-dir",
                                   pattern, "--log-level", "warning"},
                                  out, err);
        EXPECT_EQ(status, 0) << err.str();
        std::ifstream log(pattern + "/bladeband.log");
        std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    }
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(pattern);
}

} // namespace
