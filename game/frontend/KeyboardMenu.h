#pragma once
// The menu's keyboard and controller way through its buttons: the engine's FocusMenu under the
// name the front end's scenes use. Arrows (or a controller's d-pad and stick) move a highlight,
// Enter, Space or A press it, Escape or B the back button, Start the start button.

#include "engine/ui/FocusMenu.h"

namespace game {

class KeyboardMenu : public engine::FocusMenu {
public:
    static void reflect(engine::TypeBuilder<KeyboardMenu>& t) { t.inherit<engine::FocusMenu>(); }
};

} // namespace game
