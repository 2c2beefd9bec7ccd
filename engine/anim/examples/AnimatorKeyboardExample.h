#pragma once
// The animator example's driver (Scenes/example_anim): the arrow keys (or A and D) set the bool
// "run" and face the sprite, Space sets the trigger "attack", Up and Down step the int "style"
// between 0 and 2. The attack clip calls OnSwing at its key frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Animator;

class AnimatorKeyboardExample : public Component {
public:
    int swings = 0;

    void update() override;
    void OnSwing();

    static void reflect(TypeBuilder<AnimatorKeyboardExample>& t) {
        t.field("swings", &AnimatorKeyboardExample::swings);
        t.method("OnSwing", &AnimatorKeyboardExample::OnSwing);
    }

private:
    int style_ = 0;
    std::string lastState_;
};

} // namespace engine
