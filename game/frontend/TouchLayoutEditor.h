#pragma once
// The touch layout editor's picture: a still of the arena with a stand-in for each of the fight's
// controls (the pad's five buttons, pause and the stick's zone) where the player's layout puts them.
// Drag a stand-in to move it, pinch to resize the chosen one; the settings screen's rows choose the control,
// its size, the opacity of all, the left-handed mirror and a reset. Every change is kept at once
// (TouchLayout).
//
// The shipped places below are the fight's (Prefabs/UI/ActionButtons, the pause button of
// Prefabs/Match/Pause, the stick's fixed place and zone in Prefabs/UI/Joystick); a test holds them equal.

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/data/TouchLayout.h"

namespace engine {
class GameObject;
class Input;
class World;
} // namespace engine

namespace game {

class TouchLayoutEditor {
public:
    struct Shipped {
        engine::Vec2 anchor; // the anchor point and the pivot's opposite (pivot is the centre)
        engine::Vec2 position;
        engine::Vec2 size;
        const char* sprite;
    };
    static const std::array<Shipped, TouchLayout::kElements> kShipped;

    // Builds the picture under `parent` (stretched over it), behind whatever the caller adds later.
    TouchLayoutEditor(engine::World& world, engine::GameObject& parent);

    PadElement selected() const { return selected_; }
    void select(PadElement e);
    void selectNext(int by);
    // Moves the selected control by `by` canvas units, kept on the screen.
    void move(engine::Vec2 by);
    void setSize(float size);
    // Puts the stand-ins where the layout has them now.
    void refresh();
    // Two fingers held on the screen pinch the selected control: its size follows the change of the
    // distance between them (within the layout's limits). Call once a frame.
    void pinch(const engine::Input& input);

private:
    engine::World& world_;
    std::array<engine::Handle<engine::GameObject>, TouchLayout::kElements> standIns_{};
    std::array<engine::Handle<engine::Image>, TouchLayout::kElements> images_{};
    engine::Handle<engine::GameObject> root_;
    PadElement selected_ = PadElement::Attack;
    float pinchDistance_ = 0; // between the two fingers last frame; 0 while not pinching
};

} // namespace game
