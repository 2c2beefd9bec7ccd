#pragma once
// The windowed back end on SDL2: a resizable window (F11 or Alt+Enter toggles fullscreen), an
// accelerated renderer with a software fallback (SDL_RENDER_DRIVER=software forces the latter), the
// event pump feeding engine::Input, and the app lifecycle: while the window is minimised or the app
// is in the background the back end reports itself inactive (the loop stops advancing and sound
// pauses) and it resumes cleanly, without a jump in time.
//
// Input: the keyboard by physical key; the mouse as pointer 0; touch fingers as pointers 1 and up;
// game controllers through SDL's controller mapping, the d-pad and the left stick as the arrow keys
// (so they drive the "Horizontal" and "Vertical" axes) and the face, shoulder, back and start buttons
// as the Gamepad keys. Positions are output pixels with the origin at the bottom-left, y up. A phone's
// back button is the Escape key (SDL's back-button hint keeps it from closing the activity).
//
// Lifecycle: going to the background (or minimising) releases held keys, raises
// Platform::backgroundChanged(true) and pauses the sound; coming back resumes the sound and raises
// backgroundChanged(false). A render-device reset drops every texture so that pictures and texts are
// decoded again when next drawn. On Android the data directory is the app's internal storage and the
// host bridge gets SDL's Java VM at attach.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace engine {

class SdlRenderer;

struct SdlBackendDef {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Bladeband";
    // Frame numbers (1 = the first frame drawn) that screenshot() will be asked for: their pictures
    // are read before they are presented.
    std::vector<int64_t> captureFrames;
};

class SdlBackend : public Backend {
public:
    // Null, with the reason, when there is no display (or SDL cannot open a window).
    static std::unique_ptr<SdlBackend> create(const SdlBackendDef& def, std::string& error);
    // For a start that loads its first scene on another thread while create() opens the window
    // (the window's opening is most of a start): call on the main thread before that thread
    // starts. Settles SDL's lazy tables (see SdlLazyState.h) and gives the world's render system an
    // SdlPrefetchRenderer, so the load's pictures decode meanwhile; attach() takes them over. The
    // world must not be touched by two threads at once: join the loading thread before attach().
    static void prefetchInto(World& world);
    // The device's own folder for the player's files (Android's internal storage; empty on the
    // desktop), known before any window is open.
    static std::filesystem::path deviceDataDirectory();
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    bool headless() const override { return false; }
    bool attach(World& world) override;
    std::filesystem::path deviceDataDir() const override;
    void pollEvents(World& world) override;
    float frameSeconds() override;
    bool active() const override;
    void idle() override;
    bool screenshot(const std::string& path, std::string& error) override;

    void setFullscreen(bool on);
    bool fullscreen() const;
    // The SDL render driver in use ("opengl", "software", ...).
    std::string rendererName() const;

private:
    // Android: gives the world's host bridge SDL's Java VM (nothing elsewhere).
    static void reachTheHost(World& world);
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
