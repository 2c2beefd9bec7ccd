/*
 * Passes landscape outputs through and centres a band in portrait ones: 900 by 1600 gives height
 * 506 at y 547.
 */
#include "engine/platform/LandscapeBand.h"

#include <cmath>

namespace engine {

Rect landscapeBand(Vec2 output) {
    if (output.y <= output.x)
        return {0, 0, output.x, output.y};
    float height = std::round(output.x / kLandscapeBandAspect);
    return {0, std::floor((output.y - height) / 2), output.x, height};
}

} // namespace engine
