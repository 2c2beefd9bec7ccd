// A fighter that reaches up to the camera: refused.
#include "game/presentation/Camera.h"
