// The player's touch layout in the shipped fight: a moved or resized button is where the fight puts it
// and takes the touch there (its cooldown mask goes with it), the old place takes nothing, and the
// left-handed mirror swaps the pad and the stick between the screen's sides.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/InputEvent.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSetting.h"
#include "game/data/TouchLayout.h"
#include "game/frontend/TouchLayoutEditor.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;
using Type = engine::InputEvent::Type;

namespace {

class PadLayoutSceneTest : public testing_support::GameFixture {
protected:
    // The shipped resources are used instead of the small test scenes, so the places compared are
    // the real ones.
    PadLayoutSceneTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
    void openFight() {
        ASSERT_TRUE(tw->scenes().loadNow("fight"));
        frame();
        // The state is set after the first frame by hand, which spares each test the wait for the
        // opening to play out.
        GameSetting::gameState = GameState::Game; // past the opening
    }
    void frame(std::vector<InputEvent> input = {}) {
        tw->beginFrame();
        for (auto& e : input)
            tw->input().handle(e);
        tw->frame(1.0f / 60.0f);
    }
    engine::Rect rect(const std::string& path) {
        return tw->find(path)->getComponent<engine::RectTransform>()->screenRect();
    }
    static Vec2 centre(engine::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // Press and release carry the same pointer id so that they belong to one touch, and go in
    // separate frames. The last frame gives the animator time to enter the state the touch asked
    // for.
    void tap(Vec2 at) {
        frame({{Type::PointerDown, Key::Unknown, 3, at}});
        frame({{Type::PointerUp, Key::Unknown, 3, at}});
        frame();
    }
    std::string heroState() {
        return tw->find("Hero/body")->getComponent<engine::Animator>()->currentStateName();
    }
    const std::string attack = "Canvas/UI/ActionButtons/btn_attack";
};

TEST_F(PadLayoutSceneTest, AMovedButtonIsWhereTheFightPutsItAndTakesTheTouchThere) {
    openFight();
    // The shipped places are measured in an unchanged fight first and serve as the base for each
    // comparison below.
    const engine::Rect shipped = rect(attack);
    const engine::Rect shippedMask = rect("Canvas/UI/ActionButtons/btn_skill1/mask");
    ASSERT_TRUE(tw->scenes().loadNow("fight"));

    // The places are set before openFight loads the scene again, so this part tests a layout that
    // is already there when the fight starts. The change during a running fight is tested at the
    // end.
    TouchLayout::SetPlace(tw.world(), PadElement::Attack, {-400, 150}, 1.5f);
    TouchLayout::SetPlace(tw.world(), PadElement::Skill1, {-100, 0}, 1);
    openFight();
    const engine::Rect moved = rect(attack);
    // Offsets are stored in canvas units while the rectangles are in screen pixels. If the button
    // were 100 pixels high, the scale would be 0.5 and an offset of -400 would move it 200 pixels
    // to the left.
    float scale = shipped.height / 200; // screen pixels per canvas unit (the button is 200 high)
    EXPECT_NEAR(centre(moved).x, centre(shipped).x - 400 * scale, 1);
    EXPECT_NEAR(centre(moved).y, centre(shipped).y + 150 * scale, 1);
    EXPECT_NEAR(moved.width, shipped.width * 1.5f, 1) << "sized about its centre";
    EXPECT_NEAR(centre(rect("Canvas/UI/ActionButtons/btn_skill1/mask")).x,
                centre(shippedMask).x - 100 * scale, 1)
        << "the cooldown mask follows its button";

    // The old place must be tapped first: after a tap on the new one the hero would be in atk1 and
    // this check would mean nothing. The offset also has to be large enough to keep the old centre
    // outside the enlarged button.
    tap(centre(shipped));
    EXPECT_NE(heroState(), "atk1") << "the old place takes nothing";
    tap(centre(moved));
    EXPECT_EQ(heroState(), "atk1") << "the new place attacks";

    // Changed during the fight (the settings over the pause panel), the button follows at once.
    TouchLayout::SetPlace(tw.world(), PadElement::Attack, {0, 0}, 1);
    // One frame is all the button gets to follow a change made while the fight runs.
    frame();
    EXPECT_NEAR(centre(rect(attack)).x, centre(shipped).x, 1);
    EXPECT_NEAR(rect(attack).width, shipped.width, 1);
}

TEST_F(PadLayoutSceneTest, LeftHandedSwapsThePadAndTheStickAndFadesEveryControl) {
    openFight();
    const engine::Rect shipped = rect(attack);
    ASSERT_TRUE(tw->scenes().loadNow("fight"));
    TouchLayout::SetMirrored(tw.world(), true);
    TouchLayout::SetOpacity(tw.world(), 0.5f);
    openFight();
    const engine::Rect mirrored = rect(attack);
    float width = tw->screenSize().x;
    // Mirroring reflects the centre about the middle of the screen: at a width of 1920, a button
    // centred at 1700 goes to 220. The height does not change.
    EXPECT_NEAR(centre(mirrored).x, width - centre(shipped).x, 1) << "the attack button in the lower left";
    EXPECT_NEAR(centre(mirrored).y, centre(shipped).y, 1);
    auto* image = tw->find(attack)->getComponent<engine::Graphic>();
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);

    auto* stick = tw->find("Canvas/UI/Joystick")->getComponent<engine::VirtualJoystick>();
    frame({{Type::PointerDown, Key::Unknown, 1, {200, 250}}});
    EXPECT_FALSE(stick->touched()) << "the left half is the pad's now";
    // The first touch is released and the next uses another id, so the second press is a touch of
    // its own and not a drag out of the pad's half.
    frame({{Type::PointerUp, Key::Unknown, 1, {200, 250}}});
    // The point is counted from the right edge, so it lies in the right half only on a screen more
    // than 1000 pixels wide.
    frame({{Type::PointerDown, Key::Unknown, 2, {width - 500, 250}}});
    EXPECT_TRUE(stick->touched()) << "the stick takes the right half";
}

TEST_F(PadLayoutSceneTest, ALayoutSurvivesARelaunchAndBadValuesKeepTheShippedPlaces) {
    TouchLayout::SetPlace(tw.world(), PadElement::Dodge, {12.5f, -30}, 0.8f);
    TouchLayout::SetPlace(tw.world(), PadElement::Pause, {0, 0}, 9); // clamped
    // The reset drops the values held in memory, as a new launch would, so what is read after Load
    // can only have come from the settings file.
    TouchLayout::reset();
    TouchLayout::Load(tw.world());
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).offset.x, 12.5f);
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).size, 0.8f);
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Pause).size, TouchLayout::kMaxSize);

    // The first number of the place is readable and the second is not. The whole place is then
    // refused, which is why the offset is expected to be 0 and not 12. The opacity does read, but
    // lies under the minimum and is raised to it.
    SettingsFile::Write(tw.world(), {{"layout.btn_dodge", "12,nan,1"}, {"layout.opacity", "0.01"}});
    // The log is emptied so that the single warning expected below belongs to this load.
    tw.clearLog();
    TouchLayout::Load(tw.world());
    EXPECT_FLOAT_EQ(TouchLayout::place(PadElement::Dodge).offset.x, 0) << "a place that does not read";
    EXPECT_FLOAT_EQ(TouchLayout::opacity(), TouchLayout::kMinOpacity) << "never invisible";
    EXPECT_EQ(tw.warnings().size(), 1u);
}

// The editor draws its stand-ins where the fight has its controls: a change to the pad's template that
// the editor does not follow shows here.
TEST_F(PadLayoutSceneTest, TheEditorsShippedPlacesAreTheFightsOwn) {
    openFight();
    // The order matters: the index into this list is also the index into the editor's kShipped, so
    // a new button has to take the same position in both.
    const std::string paths[] = {attack,
                                 "Canvas/UI/ActionButtons/btn_dodge",
                                 "Canvas/UI/ActionButtons/btn_skill1",
                                 "Canvas/UI/ActionButtons/btn_skill2",
                                 "Canvas/UI/ActionButtons/btn_skill3",
                                 "Canvas/UI/Pause/PauseButton"};
    for (size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        const auto& shipped = TouchLayoutEditor::kShipped[i];
        auto* rt = tw->find(paths[i])->getComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchorMin, shipped.anchor);
        EXPECT_EQ(rt->anchorMax, shipped.anchor);
        EXPECT_EQ(rt->pivot, (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(rt->anchoredPosition, shipped.position);
        EXPECT_EQ(rt->sizeDelta, shipped.size);
        auto* image = tw->find(paths[i])->getComponent<engine::Image>();
        // The assertion stops the test here, since the next line reads through both pointers.
        ASSERT_TRUE(image && image->sprite);
        EXPECT_EQ(image->sprite->resourcePath(), shipped.sprite);
    }
    auto* stick = tw->find("Canvas/UI/Joystick")->getComponent<engine::VirtualJoystick>();
    // The stick is checked apart from the buttons because its place and size are read from the
    // joystick component. Its radius is doubled to compare with the width of the editor's entry.
    const auto& shipped = TouchLayoutEditor::kShipped[static_cast<size_t>(PadElement::Stick)];
    EXPECT_EQ(stick->fixedPosition(), shipped.position);
    EXPECT_FLOAT_EQ(stick->zoneRadius() * 2, shipped.size.x);
}

} // namespace
