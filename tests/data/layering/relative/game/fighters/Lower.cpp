// The same reach upwards, relative to this file: refused.
#include "../presentation/Camera.h"
