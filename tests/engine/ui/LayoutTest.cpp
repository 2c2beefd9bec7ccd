/*
 * Checks how anchors, pivots, sizes, scales and turns become rectangles on the screen, and how
 * screen points go back to local ones. The tests set a screen size where it matters, fill in
 * RectTransform fields and read the result straight away without running a frame. Layout values
 * are in canvas units, with a 1280x720 screen at scale 1, while screen rectangles are in pixels
 * with y counted up from the bottom.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace ui_testing;

namespace {

// Compares the four numbers one by one within a small tolerance, so a failure shows which of them
// is off and what names the element.
void expectRect(Rect got, Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// The logarithms of the two ratios are blended by match, so the scale is the width ratio to the
// power 1 - match times the height ratio to the power match. For 1280x1440 the ratios are 1 and 2,
// and a match of 0.5 gives the square root of 2, about 1.414, where a plain average would give
// 1.5.
TEST(CanvasScaleTest, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{640, 360}, 0.0f, 0.5f},
        {{1280, 1440}, 0.0f, 1.0f},
        {{1280, 1440}, 1.0f, 2.0f},
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{0, 720}, 0.5f, 1.0f}, // no screen: 1:1, never zero
    };
    for (auto& k : cases)
        EXPECT_NEAR(Canvas::scaleFor(k.screen, {1280, 720}, k.match), k.scale, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    // A reference size of zero would mean dividing by zero; it gives 1:1 as well.
    EXPECT_EQ(Canvas::scaleFor({1280, 720}, {0, 0}, 0.5f), 1.0f);
}

class LayoutTest : public UiFixture {
protected:
    RectTransform& rt(GameObject& parent, const std::string& name) {
        return world.createObject(name, &parent).addComponent<RectTransform>();
    }
};

TEST_F(LayoutTest, AnchorsPivotAndSizeUnderAScaledCanvas) {
    world.setScreenSize({2560, 1440}); // canvas scale 2; the canvas is 1280x720 units
    GameObject& c = canvas();

    RectTransform& corner = rt(c, "corner"); // 200x100 pinned 20 units in from the top-right corner
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.anchoredPosition = {-20, -20};
    corner.sizeDelta = {200, 100};
    // At scale 2 the 20 unit gap is 40 pixels and the size 400x200, so the lower left corner is at
    // 2560 - 40 - 400 = 2120 and 1440 - 40 - 200 = 1200.
    expectRect(corner.screenRect(), {2560 - 40 - 400, 1440 - 40 - 200, 400, 200}, "corner");

    RectTransform& bar = rt(c, "bar"); // stretched along the bottom, 10 units in from each side
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // Where the anchors are apart, sizeDelta is added to the distance between them: 1280 - 20 =
    // 1260 units, or 2520 pixels. Where they meet, as they do vertically here, it is the size
    // itself.
    bar.sizeDelta = {-20, 50};
    expectRect(bar.screenRect(), {20, 0, 2540 - 20, 100}, "bar");

    RectTransform& inner = rt(corner.gameObject(), "inner"); // centred in corner, half its size
    inner.anchorMin = {0.25f, 0.25f};
    inner.anchorMax = {0.75f, 0.75f};
    // With nothing added, the anchors alone set the size: from a quarter to three quarters of
    // corner's 400x200 pixels is 200x100, starting 100 and 50 in.
    inner.sizeDelta = {0, 0};
    Rect cr = corner.screenRect();
    expectRect(inner.screenRect(), {cr.x + 100, cr.y + 50, 200, 100}, "inner");

    // The transform's local position is an offset in the parent's units, its scale scales about the pivot.
    inner.transform().setLocalPosition({10, 5, 0});
    // The offset of (10, 5) units moves the pivot by (20, 10) pixels, and the scale then turns
    // 200x100 into 400x50 around that moved pivot.
    inner.transform().setLocalScale({2, 0.5f, 1});
    Rect moved = inner.screenRect();
    Vec2 pivot = cr.center() + Vec2{20, 10};
    expectRect(moved, {pivot.x - 200, pivot.y - 25, 400, 50}, "scaled inner");
    // A mirrored element keeps its rectangle on the screen (the minimum corner first).
    inner.transform().setLocalScale({-1, 1, 1});
    // The local position set above still applies, so the rectangle is centred on the same moved
    // pivot, back at its unscaled size.
    expectRect(inner.screenRect(), {pivot.x - 100, pivot.y - 50, 200, 100}, "mirrored inner");
}

TEST_F(LayoutTest, AnObjectWithoutARectTransformFillsItsParent) {
    GameObject& c = canvas();
    RectTransform& box = rt(c, "box");
    box.sizeDelta = {300, 200};
    GameObject& plain = world.createObject("plain", &box.gameObject());
    expectRect(RectTransform::frameOf(plain).screenRect(), box.screenRect(), "plain");
}

// At scale 1.5 the box starts at 150 pixels and is 300 wide, so it ends at 450. The point (300,
// 450) is 150 and 300 pixels in, which is (100, 200) units. The points 449 and 460 lie on either
// side of the far edge.
TEST_F(LayoutTest, ScreenPointsRoundTripThroughLocalPoints) {
    world.setScreenSize({1920, 1080}); // scale 1.5
    GameObject& c = canvas();
    RectTransform& box = rt(c, "box");
    box.anchorMin = box.anchorMax = {0, 0};
    box.pivot = {0, 0};
    box.anchoredPosition = {100, 100};
    box.sizeDelta = {200, 200};
    EXPECT_EQ(box.screenToLocal({150, 150}), (Vec2{0, 0}));
    EXPECT_EQ(box.screenToLocal({300, 450}), (Vec2{100, 200}));
    EXPECT_TRUE(box.containsScreenPoint({449, 449}));
    EXPECT_FALSE(box.containsScreenPoint({460, 300}));

    RectTransform& dot = rt(box.gameObject(), "dot");
    dot.setScreenPosition({600, 300});
    EXPECT_NEAR(dot.screenRect().center().x, 600, 1e-3f);
    EXPECT_NEAR(dot.screenRect().center().y, 300, 1e-3f);
    // Sizes are given in canvas units, so 40x20 shows as 60x30 pixels.
    dot.setSize({40, 20});
    EXPECT_NEAR(dot.screenRect().width, 60, 1e-3f);
    EXPECT_NEAR(dot.screenRect().height, 30, 1e-3f);
}

TEST_F(LayoutTest, CanvasPointsAreOffsetsFromTheScreenCentre) {
    world.setScreenSize({2560, 1440});
    GameObject& c = canvas();
    Canvas& canvasComponent = *c.getComponent<Canvas>();
    EXPECT_EQ(canvasComponent.screenToLocal({1280, 720}), (Vec2{0, 0}));
    // The lower left corner is half the screen away from the centre: 1280 / 2 = 640 and 720 / 2 =
    // 360 units, both negative.
    EXPECT_EQ(canvasComponent.screenToLocal({0, 0}), (Vec2{-640, -360}));
    // A floating label placed by its local position lands on the screen point it came from.
    RectTransform& tip = rt(c, "tip");
    tip.sizeDelta = {10, 10};
    // (2000, 300) is 720 right of and 420 below the centre, which is (360, -210) units. Used as a
    // local position this works because a RectTransform with its anchors untouched sits at the
    // centre of its parent.
    tip.transform().setLocalPosition(canvasComponent.screenToLocal({2000, 300}));
    EXPECT_NEAR(tip.screenRect().center().x, 2000, 1e-3f);
    EXPECT_NEAR(tip.screenRect().center().y, 300, 1e-3f);
}

TEST_F(LayoutTest, NativeSizeIsTheSpritesPixelSize) {
    GameObject& c = canvas();
    GameObject& o = world.createObject("icon", &c);
    RectTransform& r = o.addComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1}; // stretched: native size pins it to a point
    Image& icon = o.addComponent<Image>();
    icon.sprite = sprite(64, 48);
    // Brings the two anchors together at anchorMin, because with anchors apart the size would
    // still depend on the parent.
    icon.setNativeSize();
    EXPECT_EQ(r.anchorMax, r.anchorMin);
    EXPECT_EQ(r.size(), (Vec2{64, 48}));

    GameObject& bare = world.createObject("bare", &c); // no RectTransform yet: one is added
    Image& b = bare.addComponent<Image>();
    b.sprite = sprite(30, 10);
    b.SetNativeSize();
    ASSERT_NE(bare.getComponent<RectTransform>(), nullptr);
    EXPECT_EQ(bare.getComponent<RectTransform>()->size(), (Vec2{30, 10}));

    Image& none = world.createObject("none", &c).addComponent<Image>();
    // There is no size to take, so the call only leaves a message in the log.
    none.setNativeSize();
    EXPECT_TRUE(tw.logged("without a sprite"));
}

} // namespace

namespace {

using namespace ui_testing;

// A turned element carries its children round its pivot, and its picture turns with it.
class TurnedLayoutTest : public UiFixture {};

// Positive angles turn counter-clockwise with y up, so at 90 degrees an icon 100 units to the
// right of the centre ends up 100 units above it.
TEST_F(TurnedLayoutTest, ChildrenTurnAboutTheParentsPivot) {
    GameObject& c = canvas();
    GameObject& dial = world.createObject("dial", &c);
    auto& rt = dial.addComponent<RectTransform>();
    rt.sizeDelta = {200, 200};
    GameObject& icon = element(dial, "icon", {0, 0, 10, 10});
    auto& irt = *icon.getComponent<RectTransform>();
    irt.anchorMin = irt.anchorMax = {0.5f, 0.5f};
    irt.pivot = {0.5f, 0.5f};
    irt.anchoredPosition = {100, 0};
    Vec2 centre = RectTransform::frameOf(dial).origin;
    struct Case {
        float degrees;
        Vec2 offset; // canvas units from the dial's centre
    };
    // Frame origins are in pixels, so the offsets in canvas units are multiplied by the canvas
    // scale before comparing.
    float k = RectTransform::frameOf(c).scale.x;
    for (Case cs : {Case{0, {100, 0}}, Case{90, {0, 100}}, Case{180, {-100, 0}}, Case{-90, {0, -100}}}) {
        SCOPED_TRACE(cs.degrees);
        dial.transform().setLocalEulerAngles({0, 0, cs.degrees});
        Vec2 at = RectTransform::frameOf(icon).origin;
        EXPECT_NEAR(at.x - centre.x, cs.offset.x * k, 1e-3f);
        EXPECT_NEAR(at.y - centre.y, cs.offset.y * k, 1e-3f);
        // The icon's place in the dial's own units is (100, 0) at every angle, since it turns
        // along with the dial.
        Vec2 back = RectTransform::frameOf(dial).toLocal(at);
        EXPECT_NEAR(back.x, 100, 1e-3f) << "toLocal undoes the turn";
        EXPECT_NEAR(back.y, 0, 1e-3f);
    }
    // A square on its corner is as wide as its diagonal, so the upright rectangle around it
    // measures 200 times the square root of 2, about 283 units.
    dial.transform().setLocalEulerAngles({0, 0, 45});
    Rect r = RectTransform::frameOf(dial).screenRect();
    EXPECT_NEAR(r.width, 200 * k * std::sqrt(2.0f), 1e-2f) << "raycasts use the turned bounds";
}

} // namespace
