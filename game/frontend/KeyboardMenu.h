#pragma once
// A keyboard way through a row of buttons: the arrow keys move a highlight from button to button
// (the highlighted one stands a little larger), Enter or Space presses it. A mouse or a finger
// works as ever; the highlight only follows the keys.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

class KeyboardMenu : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> buttons;
    // The button highlighted first.
    int focus = 0;
    float highlightScale = 1.12f;

    int focused() const { return focus_; }

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<KeyboardMenu>& t) {
        t.field("buttons", &KeyboardMenu::buttons);
        t.field("focus", &KeyboardMenu::focus);
        t.field("highlightScale", &KeyboardMenu::highlightScale);
    }

private:
    void moveFocus(int by);
    void highlight();

    int focus_ = -1;
    bool shown_ = false; // the highlight appears with the first arrow key
};

} // namespace game
