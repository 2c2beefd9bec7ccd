/*
 * Drives the on-screen buttons and the joystick together with pointer and key events, and counts
 * what the pad raises. The constructor installs the systems, creates the hero and the canvas,
 * instantiates both templates and hooks a counter to five of the pad's events. A test then sends
 * input through frame and reads the counts, the stick's state or the log. An event adds its entry
 * to raised when it first fires, so comparing the whole map also catches an event from the wrong
 * button.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/input/InputEvent.h"
#include "engine/joystick/JoystickInstall.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "game/controls/ButtonControl.h"
#include "game/controls/ControlsInstall.h"
#include "game/controls/OnThumbpadDrag.h"
#include "game/fighters/FightersInstall.h"
#include "game/fighters/SkillCaster.h"
#include "support/TestWorld.h"

using namespace game;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;

namespace {

// Has plenty of MP and is never in a tagged animation, so neither a shortage nor a running skill
// makes a button refuse a press.
class RichHero : public SkillCaster {
public:
    int GetMP() const override { return 1000; }
    bool IsCurrentAnimaTag(const std::string&) const override { return false; }
};

// The shipped pad and joystick on a 1280x720 canvas, with a hero rich in MP.
class ActionPadTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{testing_support::assetsDir() + "/resources"};
    ButtonControl* pad = nullptr;
    engine::VirtualJoystick* stick = nullptr;
    std::map<std::string, int> raised;

    ActionPadTest() {
        engine::installRender(tw.world());
        engine::installUi(tw.world());
        engine::installJoystick(tw.world());
        engine::installTween(tw.world());
        installFighters(tw.world());
        installControls(tw.world());
        tw->types().add<RichHero>("RichHero");
        tw->createObject("Hero").addComponent<RichHero>();
        engine::GameObject& canvas = tw->createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto padTemplate = tw->resources().load<engine::Template>("Prefabs/UI/ActionButtons");
        auto stickTemplate = tw->resources().load<engine::Template>("Prefabs/UI/Joystick");
        EXPECT_TRUE(padTemplate && stickTemplate);
        engine::GameObject* p = padTemplate->instantiate(tw.world(), &canvas);
        engine::GameObject* s = stickTemplate->instantiate(tw.world(), &canvas);
        pad = p->getComponent<ButtonControl>();
        stick = s->getComponent<engine::VirtualJoystick>();
        auto skill = std::make_shared<SkillData>();
        // One record serves all three skill buttons. A cooldown of 1 s is 60 frames here, long
        // enough for a second press in the same test to fall inside it.
        skill->cdTime = 1;
        for (int i = 1; i <= 3; ++i)
            pad->skillButton(i)->SetSkillData(skill);
        // Makes one handler per event. It keeps only the pointer to the name, which stays valid
        // because the names passed are string literals.
        auto count = [this](const char* name) { return [this, name] { ++raised[name]; }; };
        pad->EventAttackHandle.add(count("attack"));
        pad->EventDodgeHandle.add(count("dodge"));
        pad->EventSkill_1Handle.add(count("skill1"));
        pad->EventSkill_2Handle.add(count("skill2"));
        pad->EventSkill_3Handle.add(count("skill3"));
        // Runs one frame before any test reads a button's place on the screen.
        frame();
    }
    // Shuts the world down while the whole fixture is still alive. Members are destroyed in
    // reverse order, so raised, which the handlers write to, would otherwise go before the world.
    ~ActionPadTest() override { tw->shutdown(); }

    void frame(std::vector<InputEvent> input = {}) {
        tw->beginFrame();
        for (auto& e : input)
            tw->input().handle(e);
        tw->frame(1.0f / 60.0f);
    }
    // The middle of a button in screen pixels, ready to use as a pointer position: x 1000 with
    // width 124 gives 1062. The button must exist under the pad.
    Vec2 centreOf(const std::string& button) {
        auto r = pad->gameObject().find(button)->getComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static InputEvent down(int id, Vec2 p) { return {InputEvent::Type::PointerDown, Key::Unknown, id, p}; }
    static InputEvent move(int id, Vec2 p) { return {InputEvent::Type::PointerMove, Key::Unknown, id, p}; }
    static InputEvent up(int id, Vec2 p) { return {InputEvent::Type::PointerUp, Key::Unknown, id, p}; }
    // A key event has no use for a pointer, so its id is 0 and its position is left empty.
    static InputEvent key(Key k, bool pressed) {
        return {pressed ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, 0, {}};
    }
};

TEST_F(ActionPadTest, EachButtonOfThePadRaisesItsOwnEventAndLiesOnTheLandscapeScreen) {
    const char* names[] = {"attack", "dodge", "skill1", "skill2", "skill3"};
    for (const char* name : names) {
        std::string button = std::string("btn_") + name;
        Vec2 c = centreOf(button);
        EXPECT_GT(c.x, 640) << button << " is under the right thumb";
        EXPECT_LT(c.x, 1280) << button;
        EXPECT_GT(c.y, 0) << button;
        EXPECT_LT(c.y, 720) << button;
        // Forgets the previous button's count, so the map must hold exactly this one's event.
        raised.clear();
        frame({down(1, c)});
        frame({up(1, c)});
        EXPECT_EQ(raised, (std::map<std::string, int>{{name, 1}})) << button;
        frame();
    }
}

TEST_F(ActionPadTest, AControllersButtonsPressThePadsButtons) {
    struct Case {
        Key key;
        const char* event;
    };
    for (auto c : {Case{Key::GamepadA, "attack"}, Case{Key::GamepadB, "dodge"}, Case{Key::GamepadX, "skill1"},
                   Case{Key::GamepadY, "skill2"}, Case{Key::GamepadRightShoulder, "skill3"}}) {
        raised.clear();
        frame({key(c.key, true)});
        frame({key(c.key, false)});
        EXPECT_EQ(raised, (std::map<std::string, int>{{c.event, 1}})) << c.event;
    }
    // The first press of X came six frames earlier, about 0.1 s, well within its cooldown of 1 s.
    // The counts are cleared so that any event from this second press shows.
    raised.clear();
    frame({key(Key::GamepadX, true)});
    frame({key(Key::GamepadX, false)});
    EXPECT_TRUE(raised.empty()) << "a skill's cooldown holds for the controller too";
}

TEST_F(ActionPadTest, OneFingerWalksWhileAnotherAttacks) {
    Vec2 attack = centreOf("btn_attack");
    frame({down(1, {300, 200})});
    // Finger 1 pulls the stick 60 pixels to the right and then stays down without sending more
    // events, so the axis has to hold by itself while finger 2 taps.
    frame({move(1, {360, 200})});
    ASSERT_GT(stick->axis().x, 0.3f);
    for (int i = 0; i < 3; ++i) {
        frame({down(2, attack)});
        EXPECT_GT(stick->axis().x, 0.3f) << "the walking finger keeps the stick";
        frame({up(2, attack)});
    }
    // Three taps in six frames all count: unlike the skills, the attack has no cooldown here to
    // refuse them.
    EXPECT_EQ(raised["attack"], 3);
    EXPECT_GT(stick->axis().x, 0.3f);
    frame({up(1, {360, 200})});
    EXPECT_EQ(stick->axis(), (Vec2{0, 0}));
}

TEST_F(ActionPadTest, APressOnTheLeftHalfsButtonsNeverSpringsTheStick) {
    // A finger landing on a button in the joystick's half takes the button, not the stick.
    engine::GameObject& b = *pad->gameObject().find("btn_dodge");
    b.getComponent<engine::RectTransform>()->anchoredPosition = {-1100, 200};
    Vec2 c = centreOf("btn_dodge");
    // Makes sure the button really moved into the left half; on the right, an untouched stick
    // would prove nothing.
    ASSERT_LT(c.x, 640);
    frame({down(1, c)});
    // Checked while the finger is still down, since after the release the stick would be untouched
    // in either case.
    EXPECT_FALSE(stick->touched());
    frame({up(1, c)});
    EXPECT_EQ(raised["dodge"], 1);
}

TEST_F(ActionPadTest, TheStickGrowsWhileDraggedAndComesBackToItsStartingLook) {
    auto* look = stick->getComponent<OnThumbpadDrag>();
    // The resting sizes are read before the first touch, because the drag changes them and the end
    // of the test compares against them.
    float restThumb = stick->thumbSize();
    float restZone = stick->zoneRadius();
    ASSERT_EQ(look->touchSize_drag, restThumb + 10);
    // Reads the sprite afresh at each call, while rest keeps the one from before the drag.
    auto thumb = [&] { return stick->thumb->sprite; };
    auto rest = thumb();

    frame({down(1, {300, 200})});
    frame({move(1, {330, 210})});
    EXPECT_EQ(stick->thumbSize(), restThumb + 10);
    EXPECT_EQ(stick->zoneRadius(), look->ZoneRadius_drag);
    EXPECT_EQ(thumb(), look->center_drag);
    frame({up(1, {330, 210})});
    EXPECT_EQ(stick->thumbSize(), restThumb);
    EXPECT_EQ(stick->zoneRadius(), restZone);
    EXPECT_EQ(thumb(), rest);
}

// Switched off and on again, the look listens once: one "start" a drag, and nothing once it is off.
TEST_F(ActionPadTest, TheStickLookListensOnlyWhileEnabledAndOnlyOnce) {
    auto* look = stick->getComponent<OnThumbpadDrag>();
    // Whether a drag wrote the look's start note.
    auto starts = [&] {
        // Clears the notes of earlier drags, so a "start" found afterwards comes from this one.
        // The finger goes down and up on the same spot; no movement is needed for the note.
        tw.clearLog();
        frame({down(1, {300, 200})});
        frame({up(1, {300, 200})});
        return tw.logged("start");
    };
    // Each round should drop the old listeners before adding new ones. If switching off left them
    // in place, three rounds would bring each count from 1 to 4.
    for (int i = 0; i < 3; ++i) {
        look->setEnabled(false);
        look->setEnabled(true);
    }
    look->setEnabled(false);
    EXPECT_FALSE(starts()) << "disabled: not listening";
    look->setEnabled(true);
    // The log only tells whether a "start" was written, not how often, so doubled listeners have
    // to be caught by these counts.
    EXPECT_EQ(stick->moveStarted.count(), 1u);
    EXPECT_EQ(stick->moved.count(), 1u);
    EXPECT_EQ(stick->moveEnded.count(), 1u);
    EXPECT_TRUE(starts());
}

} // namespace
