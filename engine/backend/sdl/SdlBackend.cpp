#include "engine/backend/sdl/SdlBackend.h"

#include <memory>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlAudioCloser.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlLazyState.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlPrefetchRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/LandscapeBand.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"

#if defined(__ANDROID__)
#include <jni.h>

#include "engine/host/HostBridge.h"
#endif

namespace engine {

namespace {

constexpr float kDefaultFrame = 1.0f / 60.0f;
// The stick counts as pushed past half way, and as released below 0.4 (no flicker at the edge).
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 13107;

enum Direction { DirLeft, DirRight, DirUp, DirDown, DirCount };
constexpr Key kDirectionKeys[DirCount] = {Key::Left, Key::Right, Key::Up, Key::Down};

} // namespace

namespace {

// A GL renderer's first textured draw pays for making its drawing code (a software GL compiles its
// shaders for the state of the first draw: 10 ms under Xvfb, where the bare window's clear costs
// none). One tiny off-screen draw of a picture, linear and nearest, as the game's pictures and
// texts are drawn, pays for it now, while the first scene is still loading on its own thread, and
// not in the first frame. The first frame clears the whole output, so nothing of it is seen.
void warmUp(SDL_Renderer* renderer) {
    constexpr int kSide = 2; // pixels: a picture as small as can be sampled linearly
    SdlSurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pixels)
        return;
    SdlTexturePtr picture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
    if (!picture)
        return;
    SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const float xy[] = {0, 0, kSide, 0, 0, kSide};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    const SDL_Color color[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 255}};
    for (SDL_ScaleMode mode : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
        SDL_SetTextureScaleMode(picture.get(), mode);
        SDL_RenderGeometryRaw(renderer, picture.get(), xy, 2 * sizeof(float), color, sizeof(SDL_Color), uv,
                              2 * sizeof(float), 3, nullptr, 0, 0);
    }
    SDL_RenderFlush(renderer);
}

} // namespace

struct ControllerClose {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

struct SdlBackend::Impl {
    // Declared in the order of making; members go in reverse, the renderer before the window.
    SdlWindowPtr windowOwner;
    SdlRendererPtr sdlRendererOwner;
    SDL_Window* window = nullptr;        // windowOwner's
    SDL_Renderer* sdlRenderer = nullptr; // sdlRendererOwner's
    std::shared_ptr<SdlRenderer> renderer;
    SdlBackendDef def;
    bool vsync = false;
    bool minimised = false;
    bool background = false;
    // The player has the window in front: set when it gains focus. A window that was never in front
    // (one still being mapped, which X reports as hidden for a moment) is not "looked away" from.
    bool focused = false;
    bool resetClock = true;
    Uint64 lastCounter = 0;
    World* world = nullptr;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerClose>> controllers;
    // Controller-held directions, by source, so the stick and the d-pad can share a key.
    bool stick[DirCount] = {};
    bool dpad[DirCount] = {};
    std::map<SDL_FingerID, int> fingers; // SDL finger -> pointer id (1 and up)
    SdlAudioCloser audioCloser;          // a failed sound start closes its subsystem here
    // Open SDL_image and SDL_ttf while the window opens, and SDL_mixer once the first frame is shown.
    std::jthread libraryLoader;
    std::jthread mixerLoader;
    // Event polls so far: the second comes after the first frame is presented.
    int64_t polls = 0;
    bool soundTried = false;
    // Lives as long as the back end: the world's rumble handler checks it before it touches us.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    void rumble(int milliseconds) {
        // Both motors at about half strength: a pulse to feel, not a shake that drowns the next one.
        constexpr Uint16 kLow = 0x7000;
        constexpr Uint16 kHigh = 0x9000;
        for (auto& [id, controller] : controllers)
            SDL_GameControllerRumble(controller.get(), kLow, kHigh, static_cast<Uint32>(milliseconds));
    }

    ~Impl() {
        audioCloser.join(); // SDL counts its subsystems without locks: no two quits at once
        renderer.reset();
        controllers.clear();
        sdlRendererOwner.reset();
        windowOwner.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Vec2 outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // The part of the output the game draws in (a band across a portrait window), top-left origin.
    Rect gameArea() const { return landscapeBand(outputSize()); }
    // The game's screen is the game area: its size to the world, its place to the renderer.
    void fitScreen() {
        Rect area = gameArea();
        if (world)
            world->setScreenSize(area.size());
        if (renderer)
            renderer->setViewport(area);
    }
    // Output pixels (top-left origin) to the game's screen pixels with a bottom-left origin.
    Vec2 outputToScreen(float x, float y) const {
        Rect area = gameArea();
        return {x - area.x, area.height - (y - area.y)};
    }
    // Window coordinates (top-left origin) to the game's screen pixels with a bottom-left origin.
    Vec2 toScreen(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        Vec2 out = outputSize();
        float sx = ww > 0 ? out.x / static_cast<float>(ww) : 1;
        float sy = wh > 0 ? out.y / static_cast<float>(wh) : 1;
        return outputToScreen(x * sx, y * sy);
    }
    void send(InputEvent e) {
        if (world)
            world->input().handle(e);
    }
    void setDirection(bool (&source)[DirCount], Direction d, bool on) {
        bool before = stick[d] || dpad[d];
        source[d] = on;
        bool after = stick[d] || dpad[d];
        if (before != after)
            send({after ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, kDirectionKeys[d]});
    }
    void stickAxis(Direction negative, Direction positive, int value) {
        auto held = [&](Direction d, int v) { return stick[d] ? v > kStickRelease : v > kStickPress; };
        setDirection(stick, negative, held(negative, -value));
        setDirection(stick, positive, held(positive, value));
    }
    int fingerPointer(SDL_FingerID id, bool create) {
        if (auto it = fingers.find(id); it != fingers.end())
            return it->second;
        if (!create)
            return -1;
        // The lowest free pointer id, so ids stay small as fingers come and go.
        int p = 1;
        for (bool taken = true; taken; ++p) {
            taken = std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == p; });
            if (!taken)
                break;
        }
        fingers[id] = p;
        return p;
    }
    void setInactive(bool minimisedNow, bool backgroundNow);
    void lookedAway();
    void tellBackground(bool away);
    void handle(const SDL_Event& e);
};

void SdlBackend::Impl::lookedAway() {
    // Once per look away: minimising a window that already lost focus says nothing new.
    if (!focused)
        return;
    focused = false;
    if (world)
        world->platform().focusLost.raise();
}

void SdlBackend::Impl::setInactive(bool minimisedNow, bool backgroundNow) {
    bool wasActive = !minimised && !background;
    minimised = minimisedNow;
    background = backgroundNow;
    bool isActive = !minimised && !background;
    if (wasActive == isActive)
        return;
    if (!world) {
        if (isActive)
            resetClock = true;
        return;
    }
    // Going away: keys held now are never released, the game hears of it (a running bout pauses),
    // then the sound stops. Coming back: the sound resumes where it stood.
    if (!isActive) {
        world->input().releaseAll();
        lookedAway();
        tellBackground(true);
        pauseSdlAudio(*world);
    } else {
        resumeSdlAudio(*world);
        tellBackground(false);
        resetClock = true; // no jump in time for the minutes spent away
    }
}

void SdlBackend::Impl::tellBackground(bool away) {
    try {
        world->platform().setInBackground(away);
    } catch (const std::exception& e) {
        world->log().error("a handler of the app going ", away ? "to the background" : "back",
                           " failed: ", e.what());
    }
}

void SdlBackend::Impl::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        send({InputEvent::Type::Quit});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        if (down && !e.key.repeat) {
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (alt && e.key.keysym.scancode == SDL_SCANCODE_RETURN)) {
                bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                break; // a toggle, not a game key
            }
        }
        if (e.key.repeat)
            break;
        Key k = keyFromScancode(e.key.keysym.scancode);
        if (k != Key::Unknown)
            send({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        send({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
              Key::Unknown, 0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        send({InputEvent::Type::PointerMove, Key::Unknown, 0,
              toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int p = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (p < 0)
            break;
        Vec2 out = outputSize();
        Vec2 at = outputToScreen(e.tfinger.x * out.x, e.tfinger.y * out.y);
        auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                    : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                             : InputEvent::Type::PointerMove;
        send({type, Key::Unknown, p, at});
        if (e.type == SDL_FINGERUP)
            fingers.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].reset(c);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers.find(e.cdevice.which); it != controllers.end()) {
            controllers.erase(it);
            for (int d = 0; d < DirCount; ++d) {
                setDirection(stick, static_cast<Direction>(d), false);
                setDirection(dpad, static_cast<Direction>(d), false);
            }
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stickAxis(DirLeft, DirRight, e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) // SDL's y grows downwards
            stickAxis(DirUp, DirDown, e.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            setDirection(dpad, DirLeft, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            setDirection(dpad, DirRight, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            setDirection(dpad, DirUp, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            setDirection(dpad, DirDown, down);
            break;
        default:
            if (Key k = keyFromControllerButton(e.cbutton.button); k != Key::Unknown)
                send({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitScreen();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setInactive(true, background);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setInactive(false, background);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has focus never arrive: let go of everything.
            if (world)
                world->input().releaseAll();
            lookedAway();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        setInactive(minimised, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setInactive(minimised, false);
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The graphics device was lost (Android after a pause, a driver reset): every texture is gone.
        if (renderer)
            renderer->deviceReset();
        if (world)
            world->log().info("the render device was reset; pictures and texts are loaded again");
        break;
    case SDL_APP_TERMINATING:
        send({InputEvent::Type::Quit});
        break;
    default:
        break;
    }
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendDef& def, std::string& error) {
    // A phone's back button arrives as a key (SDL_SCANCODE_AC_BACK, the game's Escape) instead of
    // closing the activity; the game decides what back means on each screen.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#if defined(__ANDROID__)
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#endif
    // Pictures and texts are needed by the first scene's load and frame: opened while the window
    // opens, so the load waits only for what is left. (Sound is opened after the first frame.)
    std::jthread libraryLoader([] {
        SdlLibrary::image().open();
        SdlLibrary::ttf().open();
    });
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drawing off screen when no display answers; a player would see nothing, so
    // that counts as no display unless someone asked for it by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)";
        return nullptr;
    }
    // Before the pictures' worker threads ever start (see SdlLazyState.h); the audio part is checked
    // again, and reported, when the sound device opens.
    std::string unsettled;
    settleSdlLazyState(unsettled);
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    impl->libraryLoader = std::move(libraryLoader);
    // Controllers are a nicety: a machine where they cannot start still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
#if defined(__ANDROID__)
    constexpr bool kAlwaysFullscreen = true; // a phone has no windows
#else
    constexpr bool kAlwaysFullscreen = false;
#endif
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | (def.fullscreen || kAlwaysFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->windowOwner.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, std::max(1, def.width),
                                             std::max(1, def.height), flags));
    impl->window = impl->windowOwner.get();
    if (!impl->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->sdlRendererOwner.reset(
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!impl->sdlRendererOwner)
        impl->sdlRendererOwner.reset(SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE));
    impl->sdlRenderer = impl->sdlRendererOwner.get();
    if (!impl->sdlRenderer) {
        error = std::string("cannot make a renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl->sdlRenderer, &info) == 0)
        impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0)
        warmUp(impl->sdlRenderer);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

void SdlBackend::reachTheHost(World& world) {
#if defined(__ANDROID__)
    // The host bridge talks to the activity through the Java VM that runs SDL's own activity.
    if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
        JavaVM* vm = nullptr;
        if (env->GetJavaVM(&vm) == JNI_OK && vm)
            HostBridge::of(world).setJavaVM(vm);
        else
            world.log().error("no Java VM from SDL: the host activity will not hear the game");
    }
#else
    (void)world;
#endif
}

void SdlBackend::prefetchInto(World& world) {
    // The first scene's hooks may already speak to the host activity.
    reachTheHost(world);
    std::string unsettled; // the audio part is checked again, and reported, when the sound device opens
    settleSdlLazyState(unsettled);
    RenderSystem::of(world).setRenderer(std::make_shared<SdlPrefetchRenderer>(world.screenSize()));
}

bool SdlBackend::attach(World& world) {
    impl_->world = &world;
    std::vector<std::filesystem::path> fontDirs = {world.resources().root().parent_path() / "fonts",
                                                   "/usr/share/fonts/truetype/dejavu"};
    // Pictures of a scene loaded while the window opened (prefetchInto): decoded, or still decoding.
    std::shared_ptr<SdlPictureDecoder> decoder;
    if (auto* early = dynamic_cast<SdlPrefetchRenderer*>(&RenderSystem::of(world).renderer()))
        decoder = early->decoder();
    impl_->renderer =
        std::make_shared<SdlRenderer>(impl_->sdlRenderer, std::move(fontDirs), world.log(), decoder);
    impl_->renderer->setCaptureFrames(impl_->def.captureFrames);
    // What the scene's start released is not taken in, as if the renderer had been there then.
    if (decoder)
        impl_->renderer->keepOnly(world.resources().cached<Texture>());
    impl_->fitScreen();
    RenderSystem::of(world).setRenderer(impl_->renderer);
    world.platform().rumbleRequested.add(
        [impl = impl_.get(), alive = std::weak_ptr<int>(impl_->alive)](int milliseconds) {
            if (alive.lock() && milliseconds > 0)
                impl->rumble(milliseconds);
        });
    reachTheHost(world); // again, for a world that was not prefetched
    world.log().info("window ", impl_->outputSize().x, "x", impl_->outputSize().y, ", renderer ",
                     rendererName());
    return true;
}

void SdlBackend::pollEvents(World& world) {
    impl_->world = &world;
    // The sound device opens once the first frame is on screen and a worker has loaded SDL_mixer, so
    // no frame before waits for either. SDL_mixer brings some thirty shared objects of its own (codecs,
    // sound servers' clients) and the dynamic loader binds one library at a time: loaded earlier, they
    // held up the window's own libraries and the pictures' decoder. Without a device (or the library)
    // this logs one warning and the game runs silent.
    if (!impl_->soundTried && impl_->polls++ > 0) {
        if (!impl_->mixerLoader.joinable())
            impl_->mixerLoader = std::jthread([] { SdlLibrary::mixer().open(); });
        if (SdlLibrary::mixer().settled()) {
            impl_->soundTried = true;
            installSdlAudio(world, &impl_->audioCloser);
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e))
        impl_->handle(e);
}

float SdlBackend::frameSeconds() {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (impl_->resetClock) {
        impl_->resetClock = false;
        impl_->lastCounter = now;
        return kDefaultFrame;
    }
    double dt = static_cast<double>(now - impl_->lastCounter) / static_cast<double>(freq);
    if (!impl_->vsync && dt < kDefaultFrame) {
        // Without vsync, pace to 60 frames a second instead of spinning.
        SDL_Delay(static_cast<Uint32>((kDefaultFrame - dt) * 1000.0));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - impl_->lastCounter) / static_cast<double>(freq);
    }
    impl_->lastCounter = now;
    return static_cast<float>(dt);
}

std::filesystem::path SdlBackend::deviceDataDir() const {
    return deviceDataDirectory();
}

std::filesystem::path SdlBackend::deviceDataDirectory() {
#if defined(__ANDROID__)
    // The app's private files folder; kept across updates, removed with the app.
    if (const char* dir = SDL_AndroidGetInternalStoragePath())
        return dir;
#endif
    return {};
}

bool SdlBackend::active() const {
    return !impl_->minimised && !impl_->background;
}

void SdlBackend::idle() {
    SDL_WaitEventTimeout(nullptr, 100);
}

bool SdlBackend::screenshot(const std::string& path, std::string& error) {
    if (!impl_->renderer) {
        error = "the window back end is not attached";
        return false;
    }
    return impl_->renderer->saveCapture(path, error);
}

void SdlBackend::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlBackend::fullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->sdlRenderer, &info) != 0 || !info.name)
        return "unknown";
    return info.name;
}

} // namespace engine
