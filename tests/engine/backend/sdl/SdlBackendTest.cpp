// The window back end on SDL's dummy video driver: real SDL events pushed into its queue reach
// engine::Input the way a person's would.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Gives each test a world attached to a back end with an empty event queue. Tests describe input
// as SDL events, hand them to deliver as one frame, then read the result from the world's input.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asking for the dummy driver by name is what lets it count as a display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string why;
        backend_ = SdlBackend::create(SdlBackendDef{}, why);
        ASSERT_TRUE(backend_) << why;
        ASSERT_TRUE(backend_->attach(tw_.world()));
        // Opening the window can queue events of its own; dropping them leaves a test with only
        // those it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The world shuts down while the back end it is attached to still exists. Left to the
    // destructors the order would be the reverse, since backend_ is declared last and so goes
    // first. Unsetting the variable keeps the dummy driver from leaking into later tests of the
    // process.
    void TearDown() override {
        tw_->shutdown();
        backend_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // Pushes events and runs one input frame.
    void deliver(std::initializer_list<SDL_Event> events) {
        // The frame opens before the events are polled, so the down and up edges read after
        // deliver belong to these events. Each call is a new frame: a press in one call is merely
        // held in the next.
        tw_->beginFrame();
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        backend_->pollEvents(tw_.world());
    }
    // Only the scancode is filled in and the key symbol stays 0, so a back end that mapped keys by
    // symbol would fail these tests.
    static SDL_Event key(Uint32 type, SDL_Scancode code, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // x and y are window pixels counted from the top left, as SDL reports them.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y are fractions of the window from its top left corner, not pixels, so they need
    // scaling as well as flipping.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event axis(Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    }
    static SDL_Event button(Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = which;
        return e;
    }

    testing_support::TestWorld tw_;
    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, AttachingSizesTheWorldAndTakesOverDrawing) {
    // This is the size an untouched SdlBackendDef gives, and the pointer positions expected
    // further down are worked out from it.
    EXPECT_EQ(tw_->screenSize(), (Vec2{1280, 720}));
    EXPECT_EQ(RenderSystem::of(tw_.world()).renderer().outputSize(), (Vec2{1280, 720}));
}

TEST_F(SdlBackendTest, KeysArriveByPhysicalKeyAndFullscreenTogglesAreNotGameKeys) {
    deliver({key(SDL_KEYDOWN, SDL_SCANCODE_A), key(SDL_KEYDOWN, SDL_SCANCODE_LEFT)});
    EXPECT_TRUE(tw_->input().getKeyDown(Key::A));
    EXPECT_FLOAT_EQ(tw_->input().getAxisRaw("Horizontal"), -1);
    deliver({key(SDL_KEYUP, SDL_SCANCODE_A)});
    EXPECT_TRUE(tw_->input().getKeyUp(Key::A));
    deliver({key(SDL_KEYDOWN, SDL_SCANCODE_F11), key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)});
    EXPECT_FALSE(tw_->input().getKeyDown(Key::F11));
    EXPECT_FALSE(tw_->input().getKeyDown(Key::Return));
    // Return was held back only because Alt was down; without the modifier it is an ordinary game
    // key.
    deliver({key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)});
    EXPECT_TRUE(tw_->input().getKeyDown(Key::Return));
}

TEST_F(SdlBackendTest, TheMouseIsPointerZeroWithABottomLeftOrigin) {
    deliver({mouse(SDL_MOUSEBUTTONDOWN, 100, 20)});
    const PointerState* p = tw_->input().pointer(0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->down);
    // The height is 720, so 20 pixels from the top becomes 720 - 20 = 700 from the bottom.
    EXPECT_EQ(p->position, (Vec2{100, 700}));
    deliver({mouse(SDL_MOUSEBUTTONUP, 110, 30)});
    EXPECT_TRUE(tw_->input().pointer(0)->up);
}

TEST_F(SdlBackendTest, FingersAreFurtherPointersThatReuseFreedIds) {
    deliver({finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 99, 0.1f, 0.9f)});
    ASSERT_TRUE(tw_->input().pointer(1));
    // 0.5 * 1280 = 640 across, and 720 - 0.25 * 720 = 540 up. The second finger, at 0.9 down,
    // lands at 720 - 648 = 72.
    EXPECT_EQ(tw_->input().pointer(1)->position, (Vec2{640, 540}));
    ASSERT_TRUE(tw_->input().pointer(2));
    EXPECT_NEAR(tw_->input().pointer(2)->position.y, 72, 1e-3f);
    // The lifted finger still shows as pointer 1 for this frame, with its up edge. The other one
    // keeps id 2 although a lower id is being freed, and moves to 0.2 * 1280 = 256.
    deliver({finger(SDL_FINGERUP, 77, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 99, 0.2f, 0.9f)});
    EXPECT_TRUE(tw_->input().pointer(1)->up);
    EXPECT_NEAR(tw_->input().pointer(2)->position.x, 256, 1e-3f);
    // A new SDL finger id takes the lowest free pointer, 1, because 2 is still held.
    deliver({finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f)});
    ASSERT_TRUE(tw_->input().pointer(1));
    EXPECT_TRUE(tw_->input().pointer(1)->down);
    // A finger SDL never reported down moves nothing.
    deliver({finger(SDL_FINGERMOTION, 1234, 0.9f, 0.9f)});
    // With 1 and 2 taken, 3 is the id a wrongly accepted finger would have received.
    EXPECT_FALSE(tw_->input().pointer(3));
}

TEST_F(SdlBackendTest, TheStickAndTheDpadShareTheArrowKeys) {
    deliver({axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)});
    EXPECT_TRUE(tw_->input().getKeyDown(Key::Left));
    // The d-pad goes down before the stick returns to the centre, so Left has a holder throughout.
    // It is released only when its last holder lets go.
    deliver({button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
             axis(SDL_CONTROLLER_AXIS_LEFTX, 0)});
    EXPECT_TRUE(tw_->input().getKey(Key::Left)); // the d-pad still holds it
    deliver({button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_TRUE(tw_->input().getKeyUp(Key::Left));
    // Past half way presses, and it takes falling under 0.4 to let go.
    deliver({axis(SDL_CONTROLLER_AXIS_LEFTY, -17000)});
    // SDL's stick axis is negative upwards. Of a full 32768, 17000 is about 0.52 and presses,
    // 14000 is about 0.43 and keeps the key held, and 12000 is about 0.37 and releases it. The gap
    // between the two limits stops a stick resting near half way from flickering.
    EXPECT_TRUE(tw_->input().getKey(Key::Up));
    deliver({axis(SDL_CONTROLLER_AXIS_LEFTY, -14000)});
    EXPECT_TRUE(tw_->input().getKey(Key::Up));
    deliver({axis(SDL_CONTROLLER_AXIS_LEFTY, -12000)});
    EXPECT_FALSE(tw_->input().getKey(Key::Up));
    deliver({button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(tw_->input().getKeyDown(Key::GamepadA));
}

TEST_F(SdlBackendTest, MinimisingStopsTheLoopAndRestoringResumesWithoutAJump) {
    deliver({key(SDL_KEYDOWN, SDL_SCANCODE_D)});
    EXPECT_TRUE(backend_->active());
    deliver({window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_FALSE(backend_->active());
    EXPECT_FALSE(tw_->input().getKey(Key::D)); // nothing stays held while away
    // Were the time spent minimised counted, the next frame would last at least 0.15 seconds,
    // three times the limit checked below.
    SDL_Delay(150);
    deliver({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_TRUE(backend_->active());
    EXPECT_LT(backend_->frameSeconds(), 0.05f);
}

TEST_F(SdlBackendTest, QuitRequestsReachInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    deliver({quit});
    EXPECT_TRUE(tw_->input().quitRequested());
}

// Without a sound device the subsystem is closed off the main thread; whichever way the device went,
// nothing of SDL's audio outlives the back end, and a back end made again right away starts as well.
TEST(SdlBackendAudio, AudioIsClosedWithTheBackEndAndStartsAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (int round = 0; round < 2; ++round) {
        // The world is declared before the back end and outlives it, so its audio output can still
        // be asked for its name after the reset.
        testing_support::TestWorld tw;
        std::string why;
        auto backend = SdlBackend::create(SdlBackendDef{}, why);
        ASSERT_TRUE(backend) << why;
        ASSERT_TRUE(backend->attach(tw.world()));
        tw->frame(1.0f / 60);
        tw->shutdown();
        backend.reset();
        // The subsystem is checked only when the world ended up with an output other than
        // SDL_mixer.
        if (std::string(AudioSystem::of(tw.world()).output().name()) != "SDL_mixer") {
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "round " << round;
        }
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlBackendNoDisplay, SdlDrawingOffScreenOnItsOwnCountsAsNoDisplay) {
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // Copied at once, because the pointer from getenv may not survive the unsetenv that follows.
    // The variables are put back right after create, before anything is checked, so other tests
    // see the environment they started with.
    std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    std::string why;
    auto backend = SdlBackend::create(SdlBackendDef{}, why);
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
    if (!savedWayland.empty())
        setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_FALSE(backend);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
}

} // namespace
