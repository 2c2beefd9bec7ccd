#pragma once
// Where a landscape game draws in a window: the whole window when it is landscape or square, and in
// a portrait window (taller than wide, as a desktop window may be dragged) a 16:9 band across its
// middle, as wide as the window, with bars above and below. The game then sees a landscape screen
// of the band's size and never a portrait one it was not made for.

#include "engine/base/Math.h"

namespace engine {

// The band's shape in a portrait window: width over height.
inline constexpr float kLandscapeBandAspect = 16.0f / 9.0f;

// The band in output pixels, with a top-left origin (x, y its top-left corner), whole pixels.
Rect landscapeBand(Vec2 output);

} // namespace engine
