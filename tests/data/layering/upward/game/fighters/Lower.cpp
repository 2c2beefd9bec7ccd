// A fighter that reaches up to the camera: the layering check must refuse it.
#include "game/fighters/Lower.h"
#include "game/presentation/Camera.h"
