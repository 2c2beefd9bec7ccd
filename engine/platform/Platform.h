#pragma once
// What the game asks of the device: which platform it runs on, where its persistent data lives, and
// quitting.

#include <filesystem>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Platform {
public:
    // Raised by the back end when the player looks away: the window loses focus or is minimised, or
    // the app goes to the background. A game pauses itself here, so a bout never runs on unseen.
    Event<> focusLost;

    bool isAndroid() const { return android_; }
    // Tests of Android-only paths pretend to be on Android.
    void setAndroid(bool on) { android_ = on; }

    // The persistent data directory, created on demand by whoever writes to it.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void clearQuit() { quit_ = false; }

    // The default data directory: $BLADEBAND_DATA_DIR, else $XDG_DATA_HOME/bladeband, else
    // ~/.local/share/bladeband (the per-user preference path on Linux).
    static std::filesystem::path defaultDataDir();

private:
#ifdef __ANDROID__
    bool android_ = true;
#else
    bool android_ = false;
#endif
    bool quit_ = false;
    std::filesystem::path dataDir_ = defaultDataDir();
};

} // namespace engine
