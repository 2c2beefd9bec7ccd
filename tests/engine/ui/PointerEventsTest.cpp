/*
 * Sends pointer input through the UI and checks who receives it. The raycast tests ask UiSystem
 * directly which graphic lies on top at a point. The pointer tests pass down, move and up events
 * to frame() and compare the strings gathered in events, each made of the element, the event and
 * the pointer number. The button tests build on the same path and look at the click count and the
 * tint. What a pointer has pressed lasts from frame to frame, so a test lifts its fingers before
 * it starts another press.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace ui_testing;

namespace {

using Events = std::vector<std::string>;

class RaycastTest : public UiFixture {};

// The points pick out the overlaps: (150, 150) is in both back and front, (310, 310) is in back
// and its child, and (900, 600) is outside all of them and gives null.
TEST_F(RaycastTest, TheLastDrawnTargetUnderThePointerWins) {
    GameObject& c = canvas();
    Image& back = image(c, "back", {0, 0, 400, 400});
    Image& front = image(c, "front", {100, 100, 100, 100});               // later sibling: drawn over back
    Image& child = image(back.gameObject(), "child", {300, 300, 50, 50}); // over its parent, under front
    ASSERT_EQ(world.screenSize(), (Vec2{1280, 720}));
    UiSystem& ui = UiSystem::of(world);

    struct Case {
        Vec2 point;
        Graphic* expected;
    } cases[] = {
        {{150, 150}, &front},
        {{50, 50}, &back},
        {{310, 310}, &child},
        {{900, 600}, nullptr},
    };
    for (auto& k : cases)
        EXPECT_EQ(ui.raycast(k.point), k.expected) << k.point.x << "," << k.point.y;

    // A first child is drawn behind its siblings: moving front first puts it under back.
    front.gameObject().setAsFirstSibling();
    EXPECT_EQ(ui.raycast({150, 150}), &back);
}

// Three images lie over back at the tested point, and each is out of play for a different reason:
// not a raycast target, a disabled component, an inactive object.
TEST_F(RaycastTest, TargetsThatDoNotCatchPointersAreSeenThrough) {
    GameObject& c = canvas();
    Image& back = image(c, "back", {0, 0, 400, 400});
    Image& off = image(c, "off", {0, 0, 100, 100});
    Image& hidden = image(c, "hidden", {0, 0, 100, 100});
    Image& inactive = image(c, "inactive", {0, 0, 100, 100});
    off.raycastTarget = false;
    hidden.setEnabled(false);
    inactive.gameObject().setActive(false);
    EXPECT_EQ(UiSystem::of(world).raycast({50, 50}), &back);
}

// High is made first, so Low would cover it if creation decided. Raising Low from 0 to 10 puts it
// above 5 for the very next raycast, with no frame in between.
TEST_F(RaycastTest, CanvasesStackBySortingOrderNotByCreation) {
    GameObject& high = canvas("High", 5);
    GameObject& low = canvas("Low", 0);
    Image& top = image(high, "top", {0, 0, 200, 200});
    image(low, "under", {0, 0, 200, 200});
    EXPECT_EQ(UiSystem::of(world).raycast({10, 10}), &top);
    low.getComponent<Canvas>()->setSortingOrder(10);
    EXPECT_EQ(UiSystem::of(world).raycast({10, 10})->gameObject().name(), "under");
}

// Inner sorts by its own order and is laid out against the screen even though its object is a
// child of panel. Switching it off uncovers the image on the outer canvas, and switching that
// canvas off too leaves nothing to hit.
TEST_F(RaycastTest, ANestedCanvasIsARootOfItsOwnAndADisabledCanvasCatchesNothing) {
    GameObject& outer = canvas("Outer", 0);
    GameObject& panel = element(outer, "panel", {500, 300, 200, 200});
    GameObject& inner = world.createObject("Inner", &panel);
    inner.addComponent<Canvas>().sortingOrder = 5;
    Image& overlay = image(inner, "overlay", {0, 0, 100, 100}); // from the screen's corner, not the panel's
    image(outer, "later", {0, 0, 100, 100});                    // later sibling, but a lower canvas
    EXPECT_EQ(UiSystem::of(world).raycast({50, 50}), &overlay);
    inner.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(UiSystem::of(world).raycast({50, 50})->gameObject().name(), "later");
    outer.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(UiSystem::of(world).raycast({50, 50}), nullptr);
}

// A covers x 0..100 and B x 200..300, which leaves a gap that belongs to neither. listen() makes
// what reaches each of them appear in events.
class PointerEventsTest : public UiFixture {
protected:
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    void SetUp() override {
        GameObject& c = canvas();
        a = &image(c, "A", {0, 0, 100, 100}).gameObject();
        b = &image(c, "B", {200, 0, 100, 100}).gameObject();
        listen(*a);
        listen(*b);
    }
};

// The press and the release may be at different points as long as both are on the same element. A
// finger that lifts is no longer over anything, so the exit follows the click.
TEST_F(PointerEventsTest, AClickNeedsDownAndUpOnTheSameElement) {
    frame({down(1, {50, 50})});
    frame({up(1, {60, 60})});
    EXPECT_EQ(events, (Events{"A:enter:1", "A:down:1", "A:up:1", "A:click:1", "A:exit:1"}));

    events.clear();
    frame({down(1, {50, 50})});
    // The hover changes first, from A to B, and only then does A, which still holds the press, get
    // the drag.
    frame({move(1, {250, 50})});
    frame({up(1, {250, 50})});
    // The up goes to where the press began; the element it ends on gets no click.
    EXPECT_EQ(events,
              (Events{"A:enter:1", "A:down:1", "A:exit:1", "B:enter:1", "A:drag:1", "A:up:1", "B:exit:1"}));
}

// Whether it is a click is decided at the release: the finger passed over empty space but is back
// on the pressed element when it lifts.
TEST_F(PointerEventsTest, LeavingAndComingBackStillClicks) {
    frame({down(2, {50, 50})});
    frame({move(2, {500, 500})});
    frame({move(2, {40, 40})});
    events.clear();
    frame({up(2, {40, 40})});
    EXPECT_EQ(events, (Events{"A:up:2", "A:click:2", "A:exit:2"}));
}

TEST_F(PointerEventsTest, AHeldPointerThatLeavesExitsAtOnce) {
    frame({down(1, {50, 50})});
    events.clear();
    // x = 150 falls in the gap, so A gets its exit while the finger is still down, and no other
    // element gets an enter.
    frame({move(1, {150, 50})}); // between the two
    EXPECT_EQ(events, (Events{"A:exit:1", "A:drag:1"}));
    events.clear();
    frame();
    EXPECT_TRUE(events.empty()) << "a pointer that does not move sends nothing";
}

// Each pointer number keeps its own press and hover, so lifting finger 2 clicks B and leaves
// finger 1's press on A as it was.
TEST_F(PointerEventsTest, TwoFingersAreTrackedApart) {
    frame({down(1, {50, 50}), down(2, {250, 50})});
    frame({up(2, {250, 50})});
    frame({up(1, {50, 50})});
    EXPECT_EQ(events, (Events{"A:enter:1", "A:down:1", "B:enter:2", "B:down:2", "B:up:2", "B:click:2",
                              "B:exit:2", "A:up:1", "A:click:1", "A:exit:1"}));
}

// Input is handled event by event within a frame, so a press that begins and ends between two
// frames still gives the whole sequence.
TEST_F(PointerEventsTest, ATapWithinOneFrameIsAWholeClick) {
    frame({down(1, {250, 50}), up(1, {250, 50})});
    EXPECT_EQ(events, (Events{"B:enter:1", "B:down:1", "B:up:1", "B:click:1", "B:exit:1"}));
}

// Pointer 0 hovers without a button held: no down and no drag, and the old element's exit comes
// before the new one's enter. The mouse stays over B, so there is no final exit.
TEST_F(PointerEventsTest, TheMouseHoversWithoutPressing) {
    frame({move(0, {50, 50})});
    frame({move(0, {250, 50})});
    EXPECT_EQ(events, (Events{"A:enter:0", "A:exit:0", "B:enter:0"}));
}

TEST_F(PointerEventsTest, EventsBubbleFromAnInnerGraphicToTheNearestHandler) {
    Image& label = image(*a, "label", {10, 10, 20, 20}); // no handler of its own
    (void)label;
    // The point is inside both label and A, and label is on top, so A hears of the press only
    // because the event moves up to its parent.
    frame({down(1, {15, 15})});
    frame({up(1, {15, 15})});
    EXPECT_EQ(events, (Events{"A:enter:1", "A:down:1", "A:up:1", "A:click:1", "A:exit:1"}));
}

// The exception ends up as a log entry, and the listener on the same element still records both
// the enter and the down.
TEST_F(PointerEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component, PointerHandler {
        void onPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    a->addComponent<Thrower>();
    frame({down(1, {50, 50})});
    EXPECT_TRUE(tw.logged("boom"));
    EXPECT_EQ(events, (Events{"A:enter:1", "A:down:1"}));
}

// The claim is settled where the pointer goes down. Pointer 2 goes down on empty space and has
// none; pointer 1 later slides to the same spot and keeps the one it got on A until it lifts.
TEST_F(PointerEventsTest, ADownOnATargetClaimsThePointerUntilItLifts) {
    UiSystem& ui = UiSystem::of(world);
    frame({down(1, {50, 50}), down(2, {700, 500})});
    EXPECT_TRUE(ui.pointerClaimed(1));
    EXPECT_FALSE(ui.pointerClaimed(2)) << "nothing there";
    frame({move(1, {700, 500})});
    EXPECT_TRUE(ui.pointerClaimed(1)) << "sliding off keeps the claim";
    frame({up(1, {700, 500})});
    EXPECT_FALSE(ui.pointerClaimed(1));
}

class ButtonTest : public UiFixture {
protected:
    Button* button = nullptr;
    Image* look = nullptr;
    int clicks = 0;
    void SetUp() override {
        GameObject& c = canvas();
        look = &image(c, "ok", {0, 0, 200, 80});
        button = &look->gameObject().addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
    }
    // Two frames, so that the button is seen pressed in one and released in the next.
    void tap(Vec2 p) {
        frame({down(1, p)});
        frame({up(1, p)});
    }
};

TEST_F(ButtonTest, ClicksRunTheListenersAndPressingTints) {
    frame({down(1, {20, 20})});
    EXPECT_EQ(look->tint(), button->pressedColor);
    // The tint multiplies the image's own colour and does not replace it, so look->color stays as
    // it was set.
    EXPECT_EQ(look->drawColor(), look->color * button->pressedColor);
    frame({move(1, {600, 600})});
    EXPECT_EQ(look->tint(), button->normalColor) << "a finger dragged off shows the button released";
    frame({move(1, {20, 20})});
    EXPECT_EQ(look->tint(), button->pressedColor);
    frame({up(1, {20, 20})});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(look->tint(), button->normalColor);
}

// Pressing, lifting and calling click() all leave the count at 0, yet the button still claims the
// pointer, so the touch does not fall through to what lies behind.
TEST_F(ButtonTest, ANonInteractableButtonIgnoresPressesButStillCatchesThem) {
    button->setInteractable(false);
    EXPECT_EQ(look->tint(), button->disabledColor);
    tap({20, 20});
    EXPECT_EQ(clicks, 0);
    button->click();
    EXPECT_EQ(clicks, 0) << "not even from code";
    frame({down(1, {20, 20})});
    EXPECT_TRUE(UiSystem::of(world).pointerClaimed(1)) << "what is under a disabled button gets nothing";
    // Ends the press that began while the button was disabled, so the tap below is a new one from
    // start to finish.
    frame({up(1, {20, 20})});
    button->setInteractable(true);
    tap({20, 20});
    EXPECT_EQ(clicks, 1);
}

// With clickOnPress the count goes up on the down and the release must not add to it. Two fingers
// landing in the same frame count once, because the first already holds the button: 1 becomes 2,
// not 3.
TEST_F(ButtonTest, AButtonThatClicksOnPressRunsOnceOnTheFrameOfTheTouch) {
    button->clickOnPress = true;
    frame({down(1, {20, 20})});
    EXPECT_EQ(clicks, 1) << "the press itself clicks";
    EXPECT_EQ(look->tint(), button->pressedColor);
    frame({up(1, {20, 20})});
    EXPECT_EQ(clicks, 1) << "the release over the button adds nothing";
    frame({down(1, {20, 20}), down(2, {30, 30})});
    EXPECT_EQ(clicks, 2) << "a second finger on a held button does not press it again";
    // Both fingers are lifted first, so the press after this is refused because the button is
    // disabled and not because it is still held.
    frame({up(1, {20, 20}), up(2, {30, 30})});
    button->setInteractable(false);
    frame({down(1, {20, 20})});
    EXPECT_EQ(clicks, 2) << "a disabled button ignores the press";
}

// Here the component itself is switched off, while the image it sits beside stays enabled.
TEST_F(ButtonTest, ADisabledButtonComponentDoesNotClick) {
    button->setEnabled(false);
    tap({20, 20});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ATextLabelInsideTheButtonDoesNotStopTheClick) {
    GameObject& label = world.createObject("label", &look->gameObject());
    auto& t = label.addComponent<Text>();
    t.text = "OK";
    // Makes the text itself able to catch the pointer. It has no click handler, so a press that
    // lands on it moves up to the button.
    t.raycastTarget = true;
    tap({100, 40});
    EXPECT_EQ(clicks, 1);
}

} // namespace
