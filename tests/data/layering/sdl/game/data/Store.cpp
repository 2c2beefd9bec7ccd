// The game calling SDL itself: refused.
#include <SDL.h>
