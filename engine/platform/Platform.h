#pragma once
// What the game asks of the device: which platform it runs on, where its persistent data lives,
// quitting, and whether the app is in the background.

#include <filesystem>
#include <string>

#include "engine/base/Event.h"
#include "engine/platform/SafeArea.h"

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

    // The app went to the background (true: a phone's home button, an incoming call, a minimised
    // window) or came back (false). The back end reports it; the frame loop stops while the app is
    // away, so whatever a handler changes (a bout paused, its pause menu shown) is what the player
    // sees on return. Handlers run between frames, never inside one.
    Event<bool> backgroundChanged;
    bool inBackground() const { return background_; }
    // Raises backgroundChanged when the state changes; returns whether it did.
    bool setInBackground(bool on) {
        if (on == background_)
            return false;
        background_ = on;
        backgroundChanged.raise(on);
        return true;
    }

    // The screen's part clear of rounded corners and cut-outs (the host's insets, or a margin).
    SafeArea& safeArea() { return safeArea_; }
    const SafeArea& safeArea() const { return safeArea_; }

    // Asks a held game controller to rumble for `milliseconds` (the SDL back end listens; headless,
    // nothing does). The game decides whether the player wants it.
    Event<int> rumbleRequested;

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
    bool background_ = false;
    std::filesystem::path dataDir_ = defaultDataDir();
    SafeArea safeArea_;
};

} // namespace engine
