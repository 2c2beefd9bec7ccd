/*
 * Deleter overloads for the SDL owning handles: std::unique_ptr picks one by pointer type and
 * calls it only for a non-null pointer.
 */
#include "engine/backend/sdl/SdlHandles.h"

#include <SDL2/SDL.h>

namespace engine {

void SdlFree::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void SdlFree::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void SdlFree::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}
void SdlFree::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

} // namespace engine
