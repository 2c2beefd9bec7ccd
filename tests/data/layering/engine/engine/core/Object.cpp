// The engine reaching into the game: refused.
#include "game/data/GameSetting.h"
