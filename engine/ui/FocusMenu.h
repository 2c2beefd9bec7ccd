#pragma once
// A way through a panel's buttons without a pointer. The arrow keys (a controller's d-pad and left
// stick arrive as them) move a highlight from button to button, skipping buttons that are hidden or
// not interactable; the highlighted one stands a little larger. The first arrow only shows where the
// highlight is. Enter, Space or a controller's A press the highlighted button; Escape or B press
// `backButton`, a controller's Start presses `startButton` (either may be left empty). A mouse or a
// finger works as ever; the highlight only follows the keys.
//
//   Win panel: FocusMenu { buttons: [Continue, Restart, Menu], backButton: Menu }
//
// Switched off, it reads no keys and puts its buttons back to their size; switched on again (a
// panel shown again) it starts over at `focus` with the highlight hidden. Its timing is real time,
// so it works on a paused screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"

namespace engine {

class FocusMenu : public Component {
public:
    std::vector<Handle<Button>> buttons;
    // The button highlighted first.
    int focus = 0;
    float highlightScale = 1.12f;
    Handle<Button> backButton;
    Handle<Button> startButton;

    // The highlighted button's place in `buttons`; -1 when there are none.
    int focused() const { return focus_; }
    bool highlightShown() const { return shown_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void reflect(TypeBuilder<FocusMenu>& t) {
        t.field("buttons", &FocusMenu::buttons);
        t.field("focus", &FocusMenu::focus);
        t.field("highlightScale", &FocusMenu::highlightScale);
        t.field("backButton", &FocusMenu::backButton);
        t.field("startButton", &FocusMenu::startButton);
    }

private:
    void moveFocus(int by);
    bool selectable(size_t i) const;
    // Moves every button's scale a step towards its target.
    void grow(float realDelta);
    static void press(Handle<Button>& b);

    int focus_ = -1;
    bool shown_ = false;
    bool warned_ = false;
    bool settling_ = false; // some button is still on its way to its size
};

} // namespace engine
