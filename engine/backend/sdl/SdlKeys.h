#pragma once
// SDL's keyboard scancodes (physical keys, so WASD stays put on any layout) and controller buttons as
// the engine's keys.

#include <SDL2/SDL.h>

#include "engine/input/Key.h"

namespace engine {

Key keyFromScancode(SDL_Scancode code);
// Unknown for the d-pad (the back end turns it into arrow keys) and unmapped buttons.
Key keyFromControllerButton(Uint8 button);

} // namespace engine
