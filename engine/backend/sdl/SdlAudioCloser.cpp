/*
 * Quits SDL audio on one worker, joined before reuse because assigning over a joinable std::thread
 * terminates the program.
 */
#include "engine/backend/sdl/SdlAudioCloser.h"

#include <SDL.h>

namespace engine {

void SdlAudioCloser::closeLater() {
    join();
    worker_ = std::thread([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
}

void SdlAudioCloser::join() {
    if (worker_.joinable())
        worker_.join();
}

} // namespace engine
