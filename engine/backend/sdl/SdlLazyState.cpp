#include "engine/backend/sdl/SdlLazyState.h"

#include <SDL.h>

namespace engine {

bool settleSdlLazyState(std::string& why) {
    // Any feature query fills the whole table, and the alignment SDL's surfaces use with it.
    (void)SDL_HasSSE2();
    (void)SDL_SIMDGetAlignment();
    // Building a conversion chooses the converters; 22,050 Hz mono 16-bit to the mixer's float stereo
    // needs every stage (to float, channels, rate, back), as the game's effects do.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100) < 0) {
        why = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
