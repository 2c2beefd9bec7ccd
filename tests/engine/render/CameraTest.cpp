#include "RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class CameraTest : public RenderTest {};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    Camera& cam = addCamera(3.6f); // 100 pixels a unit on a 720-pixel screen
    cam.transform().setPosition({2, 1, -10});
    struct Case {
        Vec3 world, screen;
    };
    const Case cases[] = {
        {{2, 1, 0}, {640, 360, 10}},           // the camera's centre
        {{3, 0, 0}, {740, 260, 10}},           // right and down
        {{2 - 6.4f, 1 - 3.6f, 0}, {0, 0, 10}}, // the bottom-left corner
        {{8.4f, 4.6f, -10}, {1280, 720, 0}},   // the top-right corner, at the camera's depth
    };
    for (auto& c : cases) {
        expectNear(cam.worldToScreenPoint(c.world), c.screen);
        expectNear(cam.screenToWorldPoint(c.screen), c.world);
    }
    expectNear(cam.worldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, AspectAndViewFollowTheScreen) {
    Camera& cam = addCamera(2.4f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    EXPECT_NEAR(cam.viewSize().x, 4.8f * 1280.0f / 720.0f, 1e-4f);
    EXPECT_NEAR(cam.viewSize().y, 4.8f, 1e-5f);
    world().setScreenSize({600, 800});
    EXPECT_FLOAT_EQ(cam.aspect(), 0.75f);
    EXPECT_NEAR(cam.viewSize().x, 3.6f, 1e-5f);
    // Half the height is always the orthographic size, whatever the window.
    expectNear(cam.screenToWorldPoint({300, 800, 0}), {0, 2.4f, 0});
}

TEST_F(CameraTest, ABadSizeKeepsConversionsFinite) {
    Camera& cam = addCamera(0);
    Vec3 p = cam.worldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    world().setScreenSize({0, 0});
    p = cam.screenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CameraTest, WorldToPixelsMatchesScreenPointsWithTheRowsFlipped) {
    Camera& cam = addCamera(3.6f);
    cam.transform().setPosition({-1, 2, -10});
    Affine2 m = cam.worldToPixels();
    for (Vec2 w : {Vec2{0, 0}, Vec2{3, -1}, Vec2{-4.5f, 2.25f}}) {
        Vec3 s = cam.worldToScreenPoint(Vec3(w));
        Vec2 px = m.apply(w);
        EXPECT_NEAR(px.x, s.x, 1e-3f);
        EXPECT_NEAR(px.y, 720 - s.y, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToALocalPointOfARectangle) {
    // A screen-space rectangle: its world units are screen pixels. Placed at (100, 50), scaled 2.
    Affine2 rect{{2, 0}, {0, 2}, {100, 50}};
    Vec2 local = Camera::screenPointToLocalPoint(nullptr, {300, 250}, rect);
    EXPECT_NEAR(local.x, 100, 1e-4f);
    EXPECT_NEAR(local.y, 100, 1e-4f);

    // A rectangle in the world, seen through a camera: screen -> world -> the rectangle's units.
    Camera& cam = addCamera(3.6f);
    Affine2 inWorld{{0.01f, 0}, {0, 0.01f}, {1, 0}}; // 100 local units a world unit, centred at x = 1
    local = Camera::screenPointToLocalPoint(&cam, {740, 410}, inWorld);
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 50, 1e-2f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(world()), nullptr);
    Camera& first = addCamera();
    Camera& tagged = addCamera();
    EXPECT_EQ(Camera::main(world()), &first);
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world()), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(world()), &first);
    tagged.setEnabled(true);
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world()), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world()), nullptr);
}

} // namespace
} // namespace render_test
