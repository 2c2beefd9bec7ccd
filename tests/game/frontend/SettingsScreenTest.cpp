// The settings screen over the menu: opened by the gear button, worked by the mouse, the keyboard and a
// controller, every change kept at once, the keys page refusing clashes, and the back key leaving it
// without also acting on the menu underneath.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/data/PlayerSettings.h"
#include "game/data/SettingsFile.h"
#include "game/data/TouchLayout.h"
#include "game/frontend/SettingsScreen.h"

using namespace frontend_testing;
using engine::Key;
using game::BindSlot;
using game::GameAction;
using game::KeyBindings;
using game::PlayerSettings;
using game::SettingsScreen;
using Page = game::SettingsScreen::Page;

namespace {

class SettingsScreenTest : public FrontendFixture {
protected:
    void SetUp() override { open("menu"); }
    SettingsScreen& screen() { return component<SettingsScreen>("Canvas/SettingsScreen"); }
    std::string stored(const std::string& key) { return game::SettingsFile::Read(tw.world())[key]; }
    bool quitting() { return tw->platform().quitRequested(); }
};

TEST_F(SettingsScreenTest, TheKeyboardAndAControllerWorkEveryRowAndBackLeaves) {
    struct Way {
        const char* name;
        Key confirm;
        Key back;
    };
    // A controller's d-pad and stick arrive as the arrow keys; A confirms and B goes back.
    for (const Way& w :
         {Way{"keyboard", Key::Return, Key::Escape}, Way{"controller", Key::GamepadA, Key::GamepadB}}) {
        SCOPED_TRACE(w.name);
        game::GameSetting::reset();
        screen().Open();
        frame();
        ASSERT_EQ(screen().page(), Page::Main);
        key(Key::Down); // effects volume
        key(Key::Left);
        EXPECT_EQ(PlayerSettings::EffectsVolume(), 90);
        key(Key::Down);
        key(w.confirm); // vibration off
        EXPECT_FALSE(PlayerSettings::Vibration());
        key(Key::Down);
        key(Key::Right); // Normal -> Hard
        EXPECT_EQ(PlayerSettings::difficulty(), game::Difficulty::Hard);
        key(Key::Up);
        key(Key::Up);
        key(Key::Up);
        key(Key::Up); // round past the top to Back
        EXPECT_EQ(screen().focusedRow(), 7);
        key(Key::Up);
        key(Key::Up); // keys and buttons
        key(w.confirm);
        EXPECT_EQ(screen().page(), Page::Keys);
        key(w.back);
        EXPECT_EQ(screen().page(), Page::Main) << "back leaves a page for the first one";
        key(w.back);
        EXPECT_FALSE(screen().isOpen());
        frames(2);
        EXPECT_FALSE(quitting()) << "the back that closed the settings does not also leave the menu";
        EXPECT_EQ(sent("exit"), 0);
        EXPECT_EQ(stored("effectsVolume"), "90");
        EXPECT_EQ(stored("vibration"), "0");
        EXPECT_EQ(stored("difficulty"), "Hard");
    }
}

TEST_F(SettingsScreenTest, TheMouseOpensItDragsASliderToZeroAndBackDoesNotReopenIt) {
    click(centreOf("Canvas/settings"));
    ASSERT_TRUE(screen().isOpen()) << "the gear button opens the settings";
    // From the slider's full end down past its start.
    engine::Rect r =
        engine::RectTransform::frameOf(object("Canvas/Settings/Panel/Music volume/slider")).screenRect();
    engine::Vec2 full{r.x + r.width - 1, r.y + r.height / 2};
    swipe(full, full - engine::Vec2{r.width + 150, 0}, 6);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 0);
    EXPECT_FALSE(game::GameSetting::isMusic) << "volume 0 is the music switched off";
    frame();
    EXPECT_NE(component<engine::Image>("Canvas/music").sprite->resourcePath().find("music_off"),
              std::string::npos);
    click(centreOf("Canvas/Settings/Panel/Back"));
    EXPECT_FALSE(screen().isOpen());
    key(Key::Return);
    EXPECT_FALSE(screen().isOpen()) << "the menu's keys start again from where they were, not on the gear";
    click(centreOf("Canvas/music"));
    EXPECT_EQ(PlayerSettings::MusicVolume(), PlayerSettings::kMaxVolume)
        << "the switch brings back the volume it last switched off, not one the drag passed on its way to 0";
}

TEST_F(SettingsScreenTest, TheKeysPageBindsAKeyAndRefusesAClashWithItsReason) {
    screen().Open();
    frame();
    for (int i = 0; i < 5; ++i)
        key(Key::Down); // keys and buttons
    key(Key::Return);
    ASSERT_EQ(screen().page(), Page::Keys);
    for (int i = 0; i < 4; ++i)
        key(Key::Down); // attack
    key(Key::Return);
    ASSERT_TRUE(screen().listening());
    key(Key::K);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Attack, BindSlot::Key), Key::K);
    EXPECT_EQ(stored("key.attack"), "K");

    key(Key::Down); // dodge
    key(Key::Return);
    key(Key::K);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Dodge, BindSlot::Key), Key::H);
    EXPECT_NE(screen().status().find("K already plays attack"), std::string::npos) << screen().status();

    key(Key::Right);
    key(Key::Right); // the controller column
    key(Key::Return);
    key(Key::Escape);
    EXPECT_FALSE(screen().listening());
    EXPECT_EQ(screen().page(), Page::Keys) << "Escape while waiting gives up the wait, not the page";
    EXPECT_EQ(KeyBindings::Bound(GameAction::Dodge, BindSlot::Button), Key::GamepadB);

    // A pointer presses a cell as well.
    click(centreOf("Canvas/Settings/Panel/skill1/slot1"));
    EXPECT_TRUE(screen().listening());
    key(Key::Num7);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Skill1, BindSlot::Key2), Key::Num7);
}

TEST_F(SettingsScreenTest, ResetToDefaultsPutsBackVolumesAndBindings) {
    PlayerSettings::SetMusicVolume(tw.world(), 20);
    KeyBindings::Bind(tw.world(), GameAction::Attack, BindSlot::Key, Key::K);
    screen().Open();
    frame();
    click(centreOf("Canvas/Settings/Panel/Reset to defaults"));
    EXPECT_EQ(PlayerSettings::MusicVolume(), PlayerSettings::kMaxVolume);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Attack, BindSlot::Key), Key::J);
    EXPECT_EQ(stored("musicVolume"), "100");
    EXPECT_EQ(stored("key.attack"), "J");
}

// The touch layout editor: a stand-in dragged moves its control by the drag (in canvas units), the
// arrows nudge it, it stays on the screen, and every change is kept.
TEST_F(SettingsScreenTest, TheLayoutEditorMovesAControlByDragAndByTheArrows) {
    using game::PadElement;
    using game::TouchLayout;
    screen().Open();
    frame();
    for (int i = 0; i < 4; ++i)
        key(Key::Down); // edit touch layout
    key(Key::Return);
    ASSERT_EQ(screen().page(), Page::Layout);
    const std::string standIn = "Canvas/Settings/Layout/btn_attack";
    float scale = engine::RectTransform::frameOf(object(standIn)).scale.x; // pixels per canvas unit
    engine::Vec2 from = centreOf(standIn);
    swipe(from, from + engine::Vec2{-90, 60}, 4); // the last move is 3/4 of the way
    engine::Vec2 moved = TouchLayout::place(PadElement::Attack).offset;
    EXPECT_NEAR(moved.x, -90 * 0.75f / scale, 0.5f);
    EXPECT_NEAR(moved.y, 60 * 0.75f / scale, 0.5f);
    EXPECT_NE(stored("layout.btn_attack").find(","), std::string::npos);

    for (int i = 0; i < 3; ++i)
        key(Key::Down); // move with the arrows
    key(Key::Return);
    key(Key::Left);
    key(Key::Left);
    EXPECT_NEAR(TouchLayout::place(PadElement::Attack).offset.x, moved.x - 20, 1e-3f);
    for (int i = 0; i < 80; ++i)
        key(Key::Right); // far past the screen's edge
    engine::Rect screenRect = engine::RectTransform::frameOf(object(standIn)).screenRect();
    EXPECT_LE(screenRect.x + screenRect.width, tw->screenSize().x + 1) << "kept on the screen";
    key(Key::Return); // ends the move; Escape now leaves the page
    key(Key::Escape);
    EXPECT_EQ(screen().page(), Page::Main);
}

// Two fingers pinch the chosen control: apart, it grows with their distance, up to the largest size.
TEST_F(SettingsScreenTest, TwoFingersPinchTheChosenControl) {
    using game::PadElement;
    using game::TouchLayout;
    using Type = engine::InputEvent::Type;
    screen().Open();
    frame();
    for (int i = 0; i < 4; ++i)
        key(Key::Down);
    key(Key::Return);
    ASSERT_EQ(screen().page(), Page::Layout);
    key(Key::Right); // the chosen control: dodge
    ASSERT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).size, 1);
    // Both fingers on the dodge button's stand-in (a finger that lands on a control chooses it).
    engine::Vec2 c = centreOf("Canvas/Settings/Layout/btn_dodge");
    auto at = [c](float dx) { return c + engine::Vec2{dx, 0}; };
    frame({{Type::PointerDown, Key::Unknown, 1, at(-25)}, {Type::PointerDown, Key::Unknown, 2, at(25)}});
    frame({{Type::PointerMove, Key::Unknown, 1, at(-30)}, {Type::PointerMove, Key::Unknown, 2, at(30)}});
    EXPECT_NEAR(TouchLayout::place(PadElement::Dodge).size, 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).offset.x, 0) << "a pinch does not also drag";
    frame({{Type::PointerMove, Key::Unknown, 1, at(-80)}, {Type::PointerMove, Key::Unknown, 2, at(80)}});
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).size, TouchLayout::kMaxSize);
    frame({{Type::PointerUp, Key::Unknown, 1, at(-80)}, {Type::PointerUp, Key::Unknown, 2, at(80)}});
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Attack).size, 1) << "only the chosen control";
}

} // namespace
