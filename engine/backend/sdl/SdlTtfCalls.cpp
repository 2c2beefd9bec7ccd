// SDL_ttf's functions as the game calls them, each forwarded to the library opened on first use (see
// SdlLibrary.h). Desktop builds only: Android links the library itself.
#if defined(BLADEBAND_SDL_LIBRARIES_ON_DEMAND)

#include <SDL_ttf.h>

#include "engine/backend/sdl/SdlLibrary.h"

BLADEBAND_SDL_FORWARD(ttf, TTF_Init, -1, (void), ())
BLADEBAND_SDL_FORWARD(ttf, TTF_Quit, void(), (void), ())
BLADEBAND_SDL_FORWARD(ttf, TTF_OpenFontRW, nullptr, (SDL_RWops * src, int freesrc, int ptsize),
                      (src, freesrc, ptsize))
BLADEBAND_SDL_FORWARD(ttf, TTF_CloseFont, void(), (TTF_Font * font), (font))
BLADEBAND_SDL_FORWARD(ttf, TTF_SetFontOutline, void(), (TTF_Font * font, int outline), (font, outline))
BLADEBAND_SDL_FORWARD(ttf, TTF_SizeUTF8, -1, (TTF_Font * font, const char* text, int* w, int* h),
                      (font, text, w, h))
BLADEBAND_SDL_FORWARD(ttf, TTF_RenderUTF8_Blended, nullptr, (TTF_Font * font, const char* text, SDL_Color fg),
                      (font, text, fg))

#endif
