/*
 * Drives a VirtualJoystick with scripted pointer events and checks its axis, its pictures and the
 * events it raises. The fixture builds a joystick with two images on the canvas and writes each
 * start, move and end event as a line of text, so a test can compare the whole sequence at once.
 * Each frame call passes its events in order and then runs the world. The tests cover the dynamic
 * and the fixed mode, and how the joystick shares pointers with buttons and other UI elements.
 */
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/joystick/JoystickMover.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/ui/Button.h"

using namespace ui_testing;

namespace {

// The joystick belongs to the world; the fixture keeps plain pointers to it and its images, valid
// from SetUp on.
class VirtualJoystickTest : public UiFixture {
protected:
    VirtualJoystick* stick = nullptr;
    Image* back = nullptr;
    Image* thumb = nullptr;
    // One line per event in the order raised, such as "move 1 (0.50, 0.00)": kind, pointer id,
    // axis.
    std::vector<std::string> moves;

    // The mode is not set here, so tests without a setDynamic call run in the joystick's default,
    // dynamic mode. With a zone radius of 100, an offset of 50 units reads as 0.5 on the axis.
    void SetUp() override {
        GameObject& c = canvas();
        GameObject& o = world.createObject("Joystick", &c);
        back = &world.createObject("background", &o).addComponent<Image>();
        thumb = &world.createObject("thumb", &o).addComponent<Image>();
        stick = &o.addComponent<VirtualJoystick>();
        stick->background = Handle<Image>(back);
        stick->thumb = Handle<Image>(thumb);
        stick->setZoneRadius(100);
        stick->setThumbSize(30);
        // Makes one callback per event kind. The callbacks capture the fixture itself, which is
        // why TearDown has to remove them.
        auto note = [this](const char* what) {
            return [this, what](const JoystickMove& m) {
                EXPECT_EQ(m.joystick, stick);
                moves.push_back(std::string(what) + " " + std::to_string(m.pointerId) + " (" + fmt(m.axis.x) +
                                ", " + fmt(m.axis.y) + ")");
            };
        };
        stick->moveStarted.add(note("start"));
        stick->moved.add(note("move"));
        stick->moveEnded.add(note("end"));
    }
    void TearDown() override {
        // The world outlives `moves`; a joystick let go while the world shuts down must not reach it.
        stick->moveStarted.clear();
        stick->moved.clear();
        stick->moveEnded.clear();
    }
    // Two decimals keep the expected strings free of rounding noise. A negative zero would print
    // as "-0.00", so the "(0.00, 0.00)" lines also demand a positive zero.
    static std::string fmt(float v) {
        char b[16];
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }
    // Needs the canvas that SetUp made, as it finds it by name. The listener keeps the clicks
    // pointer, so the counter must live as long as the button can be clicked.
    Button& buttonAt(Rect r, int* clicks) {
        Image& img = image(*world.find("Canvas"), "button", r);
        Button& b = img.gameObject().addComponent<Button>();
        b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(VirtualJoystickTest, DynamicAppearsWhereTheFingerLandsAndFollowsIt) {
    EXPECT_FALSE(back->enabled()) << "hidden until touched";
    EXPECT_EQ(stick->axis(), (Vec2{0, 0}));

    frame({down(1, {300, 200})});
    EXPECT_TRUE(stick->touched());
    EXPECT_EQ(stick->center(), (Vec2{300, 200}));
    EXPECT_TRUE(back->enabled());
    // The zone radius is half the picture's side: centre (300, 200) less 100 gives the corner
    // (200, 100), and the side is 200.
    EXPECT_EQ(back->getComponent<RectTransform>()->screenRect(), (Rect{200, 100, 200, 200}));

    frame({move(1, {350, 200})});
    EXPECT_EQ(stick->axis(), (Vec2{0.5f, 0}));
    // Axis 0.5 times radius 100 puts the thumb's centre at (350, 200); less 30 each way, its
    // corner is (320, 170).
    Rect t = thumb->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(t, (Rect{320, 170, 60, 60})) << "the thumb sits at the axis, its size twice thumbSize";

    // The offset is (300, -400), of length 500. Scaled back to length 1 it keeps its direction and
    // gives (0.6, -0.8).
    frame({move(1, {300 + 300, 200 - 400})}); // far outside: clamped to the unit circle
    EXPECT_NEAR(stick->axis().x, 0.6f, 1e-6f);
    EXPECT_NEAR(stick->axis().y, -0.8f, 1e-6f);
    frame(); // not moving: no event
    frame({up(1, {600, -200})});
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(stick->axis(), (Vec2{0, 0})) << "exactly zero, not nearly";
    EXPECT_FALSE(back->enabled());
    // Four entries for five frames: the idle frame adds none, and the end event already carries
    // the zeroed axis.
    EXPECT_EQ(moves, (std::vector<std::string>{"start 1 (0.00, 0.00)", "move 1 (0.50, 0.00)",
                                               "move 1 (0.60, -0.80)", "end 1 (0.00, 0.00)"}));
}

// Where the press lands decides whether the joystick takes a pointer; where it goes later does
// not.
TEST_F(VirtualJoystickTest, DynamicTakesOnlyTheLeftHalf) {
    frame({down(1, {700, 200})});
    EXPECT_FALSE(stick->touched());
    frame({move(1, {300, 200})}); // sliding into the left half later does not take it either
    EXPECT_FALSE(stick->touched());
    EXPECT_TRUE(moves.empty());
}

TEST_F(VirtualJoystickTest, FixedRestsAtItsPlaceAndTakesFingersInsideItsZone) {
    stick->setDynamic(false);
    stick->setFixedPosition({200, 200});
    EXPECT_TRUE(back->enabled()) << "a fixed joystick is always shown";
    EXPECT_EQ(back->getComponent<RectTransform>()->screenRect(), (Rect{100, 100, 200, 200}));

    // The offset (200, 200) is about 283 units long, far beyond the radius of 100.
    frame({down(1, {400, 400})}); // left half, but outside the zone
    EXPECT_FALSE(stick->touched());
    frame({up(1, {400, 400})});

    frame({down(2, {200, 260})});
    EXPECT_TRUE(stick->touched());
    EXPECT_EQ(stick->center(), (Vec2{200, 200})) << "the centre does not jump to the finger";
    EXPECT_NEAR(stick->axis().y, 0.6f, 1e-6f);
    frame({up(2, {200, 260})});
    EXPECT_EQ(stick->axis(), (Vec2{0, 0}));
    // In fixed mode the press itself can tilt the stick, so the start event already reports 0.60.
    // In dynamic mode the centre is put under the finger and the start reads zero.
    EXPECT_EQ(moves, (std::vector<std::string>{"start 2 (0.00, 0.60)", "end 2 (0.00, 0.00)"}));
}

TEST_F(VirtualJoystickTest, AMoverFollowsTheAxisInsideItsBoundsAndRestsWhenLetGo) {
    stick->setDynamic(false);
    stick->setFixedPosition({200, 200});
    GameObject& sprite = world.createObject("Moved");
    auto& mover = sprite.addComponent<JoystickMover>();
    mover.joystick = Handle<VirtualJoystick>(stick);
    mover.speed = 4; // would reach x = 2 in half a second
    // Given as x, y, width and height, so the right edge is -1 + 2 = 1.
    mover.bounds = {-1, -1, 2, 2};
    frame({down(1, {300, 200})}); // full tilt right
    frame(30);                    // half a second
    EXPECT_NEAR(sprite.transform().position().x, 1.0f, 0.05f) << "stopped at the bound";
    frame({up(1, {300, 200})});
    // Taken after the release frame, so that the exact comparison below covers only frames without
    // a touch.
    Vec3 rest = sprite.transform().position();
    frame(10);
    EXPECT_EQ(sprite.transform().position(), rest);
}

TEST_F(VirtualJoystickTest, SizesFollowTheCanvasScale) {
    world.setScreenSize({2560, 1440}); // 2 pixels a canvas unit
    frame({down(1, {400, 400})});
    // The zone radius of 100 units is 200 pixels here, and 100 / 200 gives the 0.5 below. The
    // background is 400 pixels wide for the same reason.
    frame({move(1, {500, 400})}); // 100 pixels = 50 units = half the zone radius
    EXPECT_EQ(stick->axis(), (Vec2{0.5f, 0}));
    EXPECT_EQ(back->getComponent<RectTransform>()->screenRect(), (Rect{200, 200, 400, 400}));
}

// The button gets the press first, and the pointer stays with it even after sliding off. The
// release outside the button is no click either, so neither side reports anything.
TEST_F(VirtualJoystickTest, APointerTheUiTookIsNotTheJoysticks) {
    int clicks = 0;
    buttonAt({100, 100, 100, 100}, &clicks); // in the left half
    frame({down(1, {150, 150})});
    frame({move(1, {400, 300})}); // sliding off the button
    EXPECT_FALSE(stick->touched());
    frame({up(1, {400, 300})});
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(VirtualJoystickTest, AThumbOnTheJoystickAndAFingerOnAButtonAtOnce) {
    int clicks = 0;
    buttonAt({1000, 100, 150, 150}, &clicks);
    frame({down(1, {300, 200})});
    // Both pointers act in one frame. Finger 1 is now 100 units above its centre, a full tilt,
    // while finger 2 presses the button.
    frame({move(1, {300, 300}), down(2, {1050, 150})});
    EXPECT_EQ(stick->axis(), (Vec2{0, 1}));
    EXPECT_EQ(stick->pointerId(), 1);
    frame({up(2, {1050, 150}), move(1, {250, 200})});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stick->axis(), (Vec2{-0.5f, 0})) << "the joystick kept following its own finger";
    frame({up(1, {250, 200})});
    EXPECT_EQ(moves.back(), "end 1 (0.00, 0.00)");
}

// The joystick follows one pointer id from press to release, and its centre stays with that
// pointer too.
TEST_F(VirtualJoystickTest, ASecondFingerDoesNotStealIt) {
    frame({down(1, {300, 200})});
    frame({down(2, {100, 100})});
    EXPECT_EQ(stick->pointerId(), 1);
    EXPECT_EQ(stick->center(), (Vec2{300, 200}));
    frame({up(1, {300, 200})});
    frame({move(2, {150, 100})});
    EXPECT_FALSE(stick->touched()) << "a finger that was already down when it freed up is not taken";
}

TEST_F(VirtualJoystickTest, DisablingReleasesAndIgnoresTouchesUntilEnabled) {
    frame({down(1, {300, 200})});
    frame({move(1, {320, 200})});
    // Disabling ends the touch inside this call: the axis is zero and the end event is logged
    // before another frame runs.
    stick->setEnabled(false);
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(stick->axis(), (Vec2{0, 0}));
    EXPECT_EQ(moves.back(), "end 1 (0.00, 0.00)");
    frame({up(1, {320, 200})});
    frame({down(2, {300, 200})});
    EXPECT_FALSE(stick->touched());
    frame({up(2, {300, 200})});
    stick->setEnabled(true);
    // Only a press made after enabling counts; pointer 2 came and went while the joystick was off.
    frame({down(3, {300, 200})});
    EXPECT_TRUE(stick->touched());
}

// An element that keeps a dynamic joystick out of the way while a finger presses it (what a game's
// binding component does with the down and up events).
class Guard : public Component, public PointerHandler {
public:
    // Must be set before the first press, because both handlers use it unchecked.
    VirtualJoystick* stick = nullptr;
    void onPointerDown(const PointerEventData&) override {
        if (stick->isDynamic())
            stick->setEnabled(false);
    }
    // The mode is asked again here, so it must not change during a press, or a joystick switched
    // off would stay off.
    void onPointerUp(const PointerEventData&) override {
        if (stick->isDynamic())
            stick->setEnabled(true);
    }
};

TEST_F(VirtualJoystickTest, AnElementCanHoldTheJoystickOffWhileItIsPressed) {
    Image& pad = image(*world.find("Canvas"), "pad", {1000, 100, 200, 200});
    pad.gameObject().addComponent<Guard>().stick = stick;
    frame({down(1, {1100, 200})});
    // Finger 2 lands where a dynamic joystick would normally take it; this shows that the guard
    // still holds after finger 1 has left the pad.
    frame({move(1, {1100, 500}), down(2, {300, 200})}); // off the pad: the exit changes nothing
    EXPECT_FALSE(stick->enabled());
    EXPECT_FALSE(stick->touched());
    // The pad gets its up event although the release is far outside it, and that turns the
    // joystick on again.
    frame({up(1, {1100, 500}), up(2, {300, 200})});
    EXPECT_TRUE(stick->enabled());
    frame({down(3, {300, 200})});
    EXPECT_TRUE(stick->touched());
}

// Press and release arrive before a single update, so both must be handled in order; looking only
// at the final pointer state would lose the touch.
TEST_F(VirtualJoystickTest, ATapWithinOneFrameStartsAndEnds) {
    frame({down(1, {300, 200}), up(1, {300, 200})});
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(moves, (std::vector<std::string>{"start 1 (0.00, 0.00)", "end 1 (0.00, 0.00)"}));
}

TEST_F(VirtualJoystickTest, ImagesAreKeptOutOfRaycasts) {
    stick->setDynamic(false);
    stick->setFixedPosition({200, 200});
    // The background covers this point, yet the raycast finds nothing. Were the image hit, the UI
    // would take the press as it does for a button.
    EXPECT_EQ(UiSystem::of(world).raycast({200, 200}), nullptr);
    frame({down(1, {200, 200})});
    EXPECT_TRUE(stick->touched()) << "a finger on the joystick's own picture drives it";
}

} // namespace
