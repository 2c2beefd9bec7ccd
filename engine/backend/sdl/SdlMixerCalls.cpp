// SDL_mixer's functions as the game calls them, each forwarded to the library opened on first use
// (see SdlLibrary.h). Desktop builds only: Android links the library itself. installSdlAudio opens
// the library before the first of these is called, and stays silent without it.
#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)

#include <SDL_mixer.h>

#include "engine/backend/sdl/SdlLibrary.h"

namespace {
using PostMix = void(SDLCALL*)(void* udata, Uint8* stream, int len);
} // namespace

// The third argument is what the caller gets when the library or the function is missing, so it
// has to read as failure or as nothing playing for that call. Mix_PlayChannel answers -1 because 0
// is a valid channel number, the loaders answer null, and Mix_Playing answers 0 for an idle
// channel. The parameter types must match SDL_mixer.h's declarations, or the definition conflicts
// with the header and does not compile. Each forwarder keeps its looked-up address in a static, a
// null one included, so a failed lookup is not tried again.
BLADEBAND_SDL_FORWARD(mixer, Mix_Init, 0, (int flags), (flags))
BLADEBAND_SDL_FORWARD(mixer, Mix_Quit, void(), (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_OpenAudio, -1, (int frequency, Uint16 format, int channels, int chunksize),
                      (frequency, format, channels, chunksize))
BLADEBAND_SDL_FORWARD(mixer, Mix_CloseAudio, void(), (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_QuerySpec, 0, (int* frequency, Uint16* format, int* channels),
                      (frequency, format, channels))
BLADEBAND_SDL_FORWARD(mixer, Mix_AllocateChannels, 0, (int numchans), (numchans))
BLADEBAND_SDL_FORWARD(mixer, Mix_SetPostMix, void(), (PostMix mix_func, void* arg), (mix_func, arg))
BLADEBAND_SDL_FORWARD(mixer, Mix_LoadWAV_RW, nullptr, (SDL_RWops * src, int freesrc), (src, freesrc))
BLADEBAND_SDL_FORWARD(mixer, Mix_LoadMUS_RW, nullptr, (SDL_RWops * src, int freesrc), (src, freesrc))
BLADEBAND_SDL_FORWARD(mixer, Mix_FreeChunk, void(), (Mix_Chunk * chunk), (chunk))
BLADEBAND_SDL_FORWARD(mixer, Mix_FreeMusic, void(), (Mix_Music * music), (music))
BLADEBAND_SDL_FORWARD(mixer, Mix_PlayChannel, -1, (int channel, Mix_Chunk* chunk, int loops),
                      (channel, chunk, loops))
BLADEBAND_SDL_FORWARD(mixer, Mix_HaltChannel, 0, (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_Playing, 0, (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_Volume, 0, (int channel, int volume), (channel, volume))
BLADEBAND_SDL_FORWARD(mixer, Mix_Pause, void(), (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_Resume, void(), (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_Paused, 0, (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_GetChunk, nullptr, (int channel), (channel))
BLADEBAND_SDL_FORWARD(mixer, Mix_FadeInMusic, -1, (Mix_Music * music, int loops, int ms), (music, loops, ms))
BLADEBAND_SDL_FORWARD(mixer, Mix_FadeOutMusic, 0, (int ms), (ms))
BLADEBAND_SDL_FORWARD(mixer, Mix_FadingMusic, MIX_NO_FADING, (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_HaltMusic, 0, (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_PauseMusic, void(), (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_ResumeMusic, void(), (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_PausedMusic, 0, (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_PlayingMusic, 0, (void), ())
BLADEBAND_SDL_FORWARD(mixer, Mix_VolumeMusic, 0, (int volume), (volume))

#endif
