// A camera that uses a fighter: allowed.
#include "game/fighters/Lower.h"
