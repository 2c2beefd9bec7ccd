#pragma once
// Where the on-screen pad leaves the arena in view: the action buttons sit over the lower right of
// the screen and hide whatever stands behind them, so what the fight places for the player to see
// (a dropped supply, the boss at the start of a bout) goes left of them. Read from the buttons' own
// laid-out rectangles and the main camera, so it holds on every screen shape and layout.

#include "engine/core/World.h"

namespace game {

class PadClearance {
public:
    // The pad's buttons, under the fight's canvas.
    static constexpr const char* kPadPath = "Canvas/UI/ActionButtons";

    // The world x where the pad's leftmost button begins, now. False when the scene has no pad
    // buttons or no main camera (nothing is hidden then).
    static bool PadLeftX(engine::World& world, float& x);
    // The world x of the view's left edge. False without a main camera.
    static bool ViewLeftX(engine::World& world, float& x);
};

} // namespace game
