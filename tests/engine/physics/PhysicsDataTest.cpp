/*
 * Loads a physics scene from the test data and lets it run, to show that bodies, colliders and
 * trigger loggers work when they come from data alone. It checks the loaded values first and then
 * the outcome of the ball's fall.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerLogger.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(PhysicsDataTest, BodiesAndCollidersFromDataFallAndLogTheirEnters) {
    TestWorld tw(testing_support::testDataDir() + "/physics");
    installPhysics(tw.world());
    ASSERT_TRUE(tw->scenes().loadNow("drop"));
    EXPECT_TRUE(tw.errors().empty());
    GameObject* ball = tw->find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->getComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2);
    EXPECT_EQ(rb->velocity(), Vec2(1, 0));
    // The wall is mirrored: its offset points left, to x = 2.5.
    auto* wall = tw->find("Wall")->getComponent<CircleCollider2D>();
    EXPECT_NEAR(wall->bounds().center().x, 2.5f, 1e-5);

    // Two units down at 2 x 9.81: about 0.45 s.
    tw.run(0.6f);
    // The enter is reported to both partners, once each, although many steps run in this time.
    EXPECT_EQ(tw->find("Floor")->getComponent<TriggerLogger>()->enters, 1);
    EXPECT_EQ(ball->getComponent<TriggerLogger>()->enters, 1);
    EXPECT_TRUE(tw.logged("floor: trigger entered by Ball (1)"));
    // The ball has gone on falling, so the contact did not stop it.
    EXPECT_LT(ball->transform().position().y, -1);
}

} // namespace
