// The keyboard and controller way through a row of buttons: which button a run of keys presses,
// hidden and disabled buttons skipped, the back and start buttons, the highlight's size, and a menu
// switched off and on again.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusMenu.h"

using namespace ui_testing;

namespace {

// Five buttons sit on one canvas, and each adds its own name to pressed when clicked. The menu
// moves among the first three; back and start stay out of that list and are reached through their
// own fields.
class FocusMenuTest : public UiFixture {
protected:
    void SetUp() override {
        GameObject& c = canvas();
        for (const char* name : {"a", "b", "c", "back", "start"}) {
            Button& b = image(c, name, {0, 0, 100, 40}).gameObject().addComponent<Button>();
            // name is captured by value, and it points at a string literal, so it stays valid for
            // as long as the listener does.
            b.onClick.addListener([this, name] { pressed.push_back(name); });
            buttons.push_back(&b);
        }
        // Filled while switched off, so that it starts with its fields set, as a loaded scene's does.
        GameObject& holder = world.createObject("menu");
        holder.setActive(false);
        menu = &holder.addComponent<FocusMenu>();
        menu->buttons = {buttons[0], buttons[1], buttons[2]};
        menu->backButton = buttons[3];
        menu->startButton = buttons[4];
        holder.setActive(true);
        // A frame without input, so the menu is already running when a test sends its first key.
        frame();
    }
    // Gives each key one frame to go down and another to come up, so the same key twice in a row
    // counts as two presses: {Down, Down} takes four frames.
    void keys(const std::vector<Key>& ks) {
        for (Key k : ks) {
            frame({{InputEvent::Type::KeyDown, k}});
            frame({{InputEvent::Type::KeyUp, k}});
        }
    }
    float scaleOf(int i) { return buttons[static_cast<size_t>(i)]->gameObject().transform().localScale().x; }

    std::vector<Button*> buttons;
    FocusMenu* menu = nullptr;
    std::vector<std::string> pressed;
};

// All rows share one menu and one set of buttons, so each row first puts back what the last one
// changed. In the row Down, Down, Right, Return, the first Down shows the highlight on a, the
// second moves it to b, Right moves it to c, and Return presses c.
TEST_F(FocusMenuTest, KeysPressTheHighlightedButtonSkippingWhatCannotBePressed) {
    struct Case {
        const char* label;
        std::function<void(std::vector<Button*>&)> arrange;
        std::vector<Key> keys;
        std::vector<std::string> pressed;
    };
    auto none = [](std::vector<Button*>&) {};
    const Case cases[] = {
        {"Enter presses the first button at once", none, {Key::Return}, {"a"}},
        {"so do Space and a controller's A", none, {Key::Space, Key::GamepadA}, {"a", "a"}},
        {"the first arrow only shows the highlight", none, {Key::Down, Key::Return}, {"a"}},
        {"Down and Right move on", none, {Key::Down, Key::Down, Key::Right, Key::Return}, {"c"}},
        {"Up from the first wraps to the last", none, {Key::Left, Key::Up, Key::Return}, {"c"}},
        {"a hidden button is passed over",
         [](auto& b) { b[1]->gameObject().setActive(false); },
         {Key::Down, Key::Down, Key::Return},
         {"c"}},
        {"so is one that is not interactable",
         [](auto& b) { b[1]->setInteractable(false); },
         {Key::Down, Key::Down, Key::Return},
         {"c"}},
        {"a hidden first button hands Enter to the next",
         [](auto& b) { b[0]->gameObject().setActive(false); },
         {Key::Return},
         {"b"}},
        {"Escape and B press the back button", none, {Key::Escape, Key::GamepadB}, {"back", "back"}},
        {"a controller's Start presses the start button", none, {Key::GamepadStart}, {"start"}},
        {"other keys press nothing", none, {Key::J, Key::GamepadX, Key::Tab}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, a button hidden or disabled by one row would still be so in the next.
        for (Button* b : buttons) {
            b->gameObject().setActive(true);
            b->setInteractable(true);
        }
        // Comes before the menu is switched on again, so a first button that is hidden is already
        // hidden when the menu starts over.
        c.arrange(buttons);
        menu->setEnabled(false);
        menu->setEnabled(true); // starts over at the first button, highlight hidden
        pressed.clear();
        keys(c.keys);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(FocusMenuTest, TheHighlightGrowsOnItsButtonAndASwitchedOffMenuPutsSizesBack) {
    keys({Key::Down, Key::Down}); // shown on a, then b
    // Ten frames without keys give both size changes time to finish, since the checks compare
    // final sizes.
    frame(10);
    EXPECT_FLOAT_EQ(scaleOf(1), menu->highlightScale);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.0f) << "the one it left shrinks back";
    EXPECT_EQ(menu->focused(), 1);

    menu->setEnabled(false);
    EXPECT_FLOAT_EQ(scaleOf(1), 1.0f);
    // Had the menu still read keys, Return would have pressed a button and left its name in
    // pressed.
    keys({Key::Down, Key::Return});
    EXPECT_TRUE(pressed.empty()) << "a switched-off menu reads no keys";

    menu->setEnabled(true);
    // The focus was on 1 before the switch-off. It is back at 0 with the highlight hidden, so the
    // next Down shows it on a instead of moving it to b.
    EXPECT_EQ(menu->focused(), 0);
    EXPECT_FALSE(menu->highlightShown());
    world.time().setTimeScale(0); // a paused screen
    keys({Key::Down});
    frame(10);
    EXPECT_FLOAT_EQ(scaleOf(0), menu->highlightScale) << "the highlight runs on real time";
}

} // namespace
