#pragma once
// Closes SDL's audio subsystem off the main thread. Closing it blocks: with ALSA its device watcher
// sleeps in steps of 100 ms and SDL waits for it, which on a machine without a sound device would
// hold up every windowed start by that much. The closer hands the wait to a thread of its own and
// joins it before the rest of SDL goes (by then the wait is usually over).

#include <thread>

namespace engine {

class SdlAudioCloser {
public:
    SdlAudioCloser() = default;
    SdlAudioCloser(const SdlAudioCloser&) = delete;
    SdlAudioCloser& operator=(const SdlAudioCloser&) = delete;
    ~SdlAudioCloser() { join(); }

    // Quits SDL_INIT_AUDIO on a worker thread. Call from the main thread while no other subsystem is
    // being started or stopped (SDL counts subsystems without locks); a second call waits for the first.
    void closeLater();
    // Waits for a pending close. Call before quitting another SDL subsystem.
    void join();

private:
    std::thread worker_;
};

} // namespace engine
