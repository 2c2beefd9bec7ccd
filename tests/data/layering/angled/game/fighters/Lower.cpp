// The same reach upwards, in angle brackets: refused.
#include <game/presentation/Camera.h>
