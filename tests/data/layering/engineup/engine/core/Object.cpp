// The core reaching up into the scene loading built on it: refused.
#include "engine/scene/SceneLoader.h"
