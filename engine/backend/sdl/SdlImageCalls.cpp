// SDL_image's functions as the game calls them, each forwarded to the library opened on first use
// (see SdlLibrary.h). Desktop builds only: Android links the library itself.
#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)

#include <SDL_image.h>

#include "engine/backend/sdl/SdlLibrary.h"

BLADEBAND_SDL_FORWARD(image, IMG_Init, 0, (int flags), (flags))
BLADEBAND_SDL_FORWARD(image, IMG_Load, nullptr, (const char* file), (file))
BLADEBAND_SDL_FORWARD(image, IMG_Load_RW, nullptr, (SDL_RWops * src, int freesrc), (src, freesrc))
BLADEBAND_SDL_FORWARD(image, IMG_SavePNG, -1, (SDL_Surface * surface, const char* file), (surface, file))

#endif
