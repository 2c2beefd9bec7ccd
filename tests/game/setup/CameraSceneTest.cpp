#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/fighters/Actor.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::Vec3;
using testing_support::GameFixture;

namespace {

class MainCameraTest : public GameFixture {
protected:
    void SetUp() override {
        loadScene();
        tw.step();
        cam = MainCamera::share.get();
        ASSERT_TRUE(cam);
        hero = &actor("Hero").transform();
        // Keep the fighters out of the way: the camera only reads the hero's place.
        actor("Hero").setEnabled(false);
        // The follow tests want room on both sides of x = 0: an arena and a backdrop far wider than
        // the view, so the limits stay out of the way (they have tests of their own below).
        arena = Map::share.get();
        ASSERT_TRUE(arena);
        arena->mapStartPos.x = -40;
        arena->mapEndPos.x = 40;
        arena->apronCount = 6; // the backdrop: -55.5 .. 63.98
        cam->transform().setPosition({0, 0, -10});
    }
    // The view's width as the screen and the camera's size make it.
    float viewWidth() { return cam->getComponent<engine::Camera>()->viewSize().x; }
    float camX() { return cam->transform().position().x; }

    MainCamera* cam = nullptr;
    Map* arena = nullptr;
    engine::Transform* hero = nullptr;
};

TEST_F(MainCameraTest, HeroInsideTheDeadZoneLeavesTheCameraStill) {
    hero->setPosition({0.9f, -1, 0});
    tw.run(1.0f);
    EXPECT_FLOAT_EQ(camX(), 0);
    hero->setPosition({-0.9f, -1, 0});
    tw.run(1.0f);
    EXPECT_FLOAT_EQ(camX(), 0);
}

TEST_F(MainCameraTest, FollowsPastTheDeadZoneEasingTowardsOneUnitAheadOfTheHero) {
    hero->setPosition({3, -1, 0});
    tw.step(); // three fixed steps at most in one 1/60 s frame
    float x = camX();
    EXPECT_GT(x, 0);
    // Each physics tick closes 3 x 0.02 = 6 % of the gap to h + 1 = 4.
    EXPECT_NEAR(x, 4 * 0.06f, 0.25f);
    tw.run(3.0f);
    // It stops on the first tick that brings the hero back inside the dead zone (c >= h - 1 = 2);
    // that tick moves it at most 6 % of the remaining two units past 2.
    EXPECT_GE(camX(), 2.0f);
    EXPECT_LE(camX(), 2.0f + 0.06f * 2.1f);
}

TEST_F(MainCameraTest, WithoutCanBackAHeroWalkingLeftLeavesTheCamera) {
    cam->canBack = false;
    cam->transform().setPosition({5, 0, -10});
    hero->setPosition({1, -1, 0});
    tw.run(1.0f);
    EXPECT_FLOAT_EQ(camX(), 5);
    cam->canBack = true;
    tw.run(1.0f);
    EXPECT_LT(camX(), 5);
}

TEST_F(MainCameraTest, SnapsToTheArenasEndsAndAFightersRoomBroughtInByHalfTheView) {
    // The two tiles' arena, about -3.77 to 12.8, on a backdrop from -4.27 to 12.8.
    arena->mapStartPos.x = 0.5f - 8.53f / 2;
    arena->mapEndPos.x = 8.53f * 1.5f;
    struct Case {
        engine::Vec2 screen;
        int aprons;
        float leftEdge, rightEdge; // of the view at the limits
        const char* why;
    };
    const Case cases[] = {
        {{1280, 720},
         0,
         -4.265f,
         12.795f,
         "no aprons: the backdrop's own ends, half a unit past the left end"},
        {{1024, 768}, 0, -4.265f, 12.795f, "4:3: a narrower view goes nearer the ends"},
        {{2560, 1080}, 0, -4.265f, 12.795f, "21:9: a wider view stays further in"},
        {{1280, 720},
         1,
         -3.765f - 1.5f,
         12.795f + 1.5f,
         "an apron each side: a fighter's room past each end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tw->setScreenSize(c.screen);
        arena->apronCount = c.aprons;
        float half = viewWidth() / 2;
        cam->transform().setPosition({-5, 0.3f, -10});
        hero->setPosition({-5, -1, 0});
        tw.step(2);
        EXPECT_NEAR(cam->transform().position().x, c.leftEdge + half, 1e-4f);
        EXPECT_EQ(cam->transform().position().y, 0) << "back at its resting height";
        EXPECT_EQ(cam->transform().position().z, -10);
        cam->transform().setPosition({20, 0.3f, -10});
        hero->setPosition({20, -1, 0});
        tw.step(2);
        EXPECT_NEAR(cam->transform().position().x, c.rightEdge - half, 1e-4f);
    }
}

TEST_F(MainCameraTest, AScenesFixedPointsHoldInsideTheArenasLimitsAndAreTakenWhole) {
    // The arena -40..40 on a wider backdrop: the arena's limit is its end and a fighter's room.
    cam->leftPoint = Vec3{-2, 0.5f, -9};
    cam->rightPoint = Vec3{60, 0, -10}; // beyond the arena's limit: the arena's holds
    cam->transform().setPosition({-10, 0, -10});
    hero->setPosition({-10, -1, 0});
    tw.step(2);
    EXPECT_EQ(cam->transform().position(), Vec3(-2, 0.5f, -9)) << "put exactly on the scene's point";
    cam->transform().setPosition({50, 0, -10});
    hero->setPosition({50, -1, 0});
    tw.step(2);
    EXPECT_NEAR(cam->transform().position().x, 40 + 1.5f - viewWidth() / 2, 1e-4f);
}

TEST_F(MainCameraTest, AWiderWindowOrAZoomNeverUncoversAnEnd) {
    // The backdrop ends where the arena does.
    arena->mapEndPos.x = 8.53f * 1.5f;
    arena->apronCount = 0;
    hero->setPosition({arena->mapEndPos.x, -1, 0});
    tw.run(3.0f); // the camera settles at the right limit
    auto* camera = cam->getComponent<engine::Camera>();
    auto rightEdge = [&] { return cam->transform().position().x + camera->viewSize().x / 2; };
    ASSERT_NEAR(rightEdge(), arena->mapEndPos.x, 1e-3f);
    // The window turns wider (a resize, or fullscreen on a 21:9 screen): by the next drawn frame the
    // camera has stepped back, whether or not a physics tick ran in that frame.
    tw->setScreenSize({2560, 1080});
    tw.step(1, 0.001f);
    EXPECT_LE(rightEdge(), arena->mapEndPos.x + 1e-3f);
    // A zoom punch and the size easing back from it, frame by frame.
    cam->ShakeBigZoom();
    for (int i = 0; i < 60; ++i) {
        tw.step();
        ASSERT_LE(rightEdge(), arena->mapEndPos.x + 1e-3f) << "frame " << i << " of the punch";
    }
    // A view grown larger than its start (as a stronger punch's overshoot would) is held too.
    camera->setOrthographicSize(camera->orthographicSize * 1.2f);
    tw.step(1, 0.001f);
    EXPECT_LE(rightEdge(), arena->mapEndPos.x + 1e-3f);
}

TEST_F(MainCameraTest, ASecondZoomPunchDuringTheFirstIsIgnoredAndTheSizeComesBack) {
    auto* camera = cam->getComponent<engine::Camera>();
    float start = camera->orthographicSize;
    cam->ShakeZoom();
    EXPECT_FLOAT_EQ(camera->orthographicSize, start - MainCamera::kPunchStep) << "zooms in at once";
    EXPECT_FLOAT_EQ(cam->baseSize(), start) << "the size it comes back to";
    tw.run(0.1f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, start) << "out again after five frames";
    cam->ShakeBigZoom();
    EXPECT_TRUE(cam->isShakeZoom);
    tw.run(0.1f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, start - MainCamera::kPunchStep)
        << "the second beat of the first punch, not the big one";
    tw.run(0.6f);
    EXPECT_FALSE(cam->isShakeZoom);
    EXPECT_FLOAT_EQ(camera->orthographicSize, start) << "nothing left over once the punch ends";
    cam->ShakeBigZoom(); // the guard is down again
    EXPECT_FLOAT_EQ(camera->orthographicSize, start - MainCamera::kBigPunchStep);
}

TEST_F(MainCameraTest, TheSizeEasesUnderAPunchAndThePunchKeepsItsDepth) {
    auto* camera = cam->getComponent<engine::Camera>();
    float far = camera->orthographicSize;
    camera->setOrthographicSize(far + 0.5f); // as if a near view were easing back out
    cam->ShakeBigZoom();
    tw.step(3);
    EXPECT_LT(cam->baseSize(), far + 0.5f) << "the easing goes on during the punch";
    EXPECT_FLOAT_EQ(camera->orthographicSize, cam->baseSize() - MainCamera::kBigPunchStep);
}

TEST_F(MainCameraTest, AShakeAtAnEndOfTheArenaNeverShowsPastIt) {
    cam->canBack = false;
    for (float end : {cam->leftLimitX(), cam->rightLimitX()}) {
        cam->transform().setPosition({end, 0, -10});
        hero->setPosition({end, -1, 0});
        cam->Shake();
        bool moved = false;
        for (int i = 0; i < 30; ++i) {
            tw.step();
            float x = camX();
            moved = moved || cam->transform().position() != Vec3(end, 0, -10);
            EXPECT_GE(x, cam->leftLimitX()) << "frame " << i;
            EXPECT_LE(x, cam->rightLimitX()) << "frame " << i;
        }
        EXPECT_TRUE(moved) << "the shake still shows at x " << end;
        tw.run(0.5f);
    }
}

TEST_F(MainCameraTest, AHeavyBlowShakesTheCameraAndAPlainOneDoesNot) {
    cam->canBack = false;
    Vec3 before = cam->transform().position();
    hero->setPosition(before);
    actor("Boss").TakeDamage(nullptr, 1, false);
    tw.run(0.2f);
    EXPECT_EQ(cam->transform().position(), before);
    actor("Boss").TakeBigDamage(nullptr, 1, false);
    tw.step(3);
    EXPECT_NE(cam->transform().position(), before);
    tw.run(0.5f);
    EXPECT_NEAR(cam->transform().position().x, before.x, 1e-3f) << "and settles where it was";
}

TEST_F(MainCameraTest, SlowMotionOfAFifthForAFifthOfASecondLastsOneRealSecond) {
    cam->SlowMotion(0.2f, 0.2f);
    tw.run(0.95f);
    EXPECT_FLOAT_EQ(tw->time().timeScale(), 0.2f);
    tw.run(0.1f);
    EXPECT_FLOAT_EQ(tw->time().timeScale(), 1.0f);
}

TEST_F(MainCameraTest, VisibleAreaEdgesAreInclusive) {
    float left = cam->currentPosLeftPointX();
    float right = cam->currentPosRightPointX();
    EXPECT_NEAR(right - left, 2 * 2.4f * 1280.0f / 720.0f, 1e-3f);
    engine::GameObject& probe = tw->createObject("probe");
    probe.transform().setPosition({right, 5, 0});
    EXPECT_TRUE(cam->isCameraShot(probe.transform()));
    probe.transform().setPosition({right + 0.01f, 0, 0});
    EXPECT_FALSE(cam->isCameraShot(probe.transform()));
}

TEST_F(MainCameraTest, ShakeMovesTheCameraAndReturnsIt) {
    Vec3 before = cam->transform().localPosition();
    cam->canBack = false;
    hero->setPosition(before);
    cam->Shake();
    tw.run(0.2f);
    EXPECT_NE(cam->transform().localPosition(), before);
    tw.run(0.5f);
    EXPECT_NEAR(cam->transform().localPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(cam->transform().localPosition().y, before.y, 1e-3f);
}

} // namespace
