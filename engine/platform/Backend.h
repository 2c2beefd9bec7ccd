#pragma once
// A platform back end: it feeds input, measures frame time and presents frames. The headless back
// end (no window, no sound device, a fixed frame time) serves tests, autoplay and benchmarks; the SDL
// back end opens a window.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool headless() const = 0;
    // Adds its systems (rendering, audio) to the world; called once before the first scene.
    virtual bool attach(World&) { return true; }
    // The device's own place for the player's data (Android's internal storage), or empty where the
    // platform's default applies. Asked before the world is made.
    virtual std::filesystem::path deviceDataDir() const { return {}; }
    // Feeds this frame's events to world.input() (after World::beginFrame).
    virtual void pollEvents(World& world) = 0;
    // Real seconds since the previous frame.
    virtual float frameSeconds() = 0;
    // False while the app should not advance (minimised, in the background).
    virtual bool active() const { return true; }
    // Waits while inactive so a paused app does not spin.
    virtual void idle() {}
    // Writes the last presented frame as PNG; false (with a reason) when it cannot.
    virtual bool screenshot(const std::string& path, std::string& error) {
        error = "this back end does not draw: " + path + " not written";
        return false;
    }
};

} // namespace engine
