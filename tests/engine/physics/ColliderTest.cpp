/*
 * Checks where colliders end up in the simulation when their objects are scaled, mirrored, turned,
 * moved or given other bodies. Scenes are built with the helpers of PhysicsTest, then settle and
 * steps run whole fixed steps before anything is asked. Most tests compare two views of a
 * collider: what it says of itself (bounds, attachedRigidbody, simulated) and what the physics
 * system finds by an overlap query. The two must agree after every change to a transform or body.
 */
#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using ColliderTest = PhysicsTest;

// Compares addresses, so it finds this very collider and not one of equal shape.
bool contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// One row of the table below: how the root is scaled and turned, and where the child's box must
// then be.
struct Placement {
    const char* what;
    Vec3 rootScale;
    Vec3 rootEuler;
    Vec2 expectedCenter; // of the child's box, root at (2, 0), child at (1, 0.5), offset (0.5, 0)
    Vec2 expectedSize;
};

// Unscaled, the box centre lies at (1 + 0.5, 0.5) from the root. Mirrored and doubled it becomes
// (-3, 1), so x = 2 - 3 = -1. Turned 90 degrees about z it becomes (-0.5, 1.5), so x = 1.5, and
// width and height swap.
TEST_F(ColliderTest, ChildColliderFollowsItsMirroredScaledOrTurnedBody) {
    const Placement cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, {3.5f, 0.5f}, {1, 0.4f}},
        {"mirrored", {-1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f}, {1, 0.4f}},
        {"mirrored and doubled", {-2, 2, 1}, {0, 0, 0}, {-1, 1}, {2, 0.8f}},
        {"turned about y", {1, 1, 1}, {0, 180, 0}, {0.5f, 0.5f}, {1, 0.4f}},
        {"turned about z", {1, 1, 1}, {0, 0, 90}, {1.5f, 1.5f}, {0.4f, 1}},
    };
    float y = 0;
    for (const Placement& p : cases) {
        SCOPED_TRACE(p.what);
        // The objects of earlier cases stay in the world, so each case gets its own height, far
        // from the others.
        y += 50;
        GameObject& root = object("fighter", {2, y});
        root.transform().setLocalScale(p.rootScale);
        root.transform().setLocalEulerAngles(p.rootEuler);
        auto& rb = body(root);
        GameObject& hit = object("hit", {1, 0.5f}, &root);
        auto& c = box(hit, {1, 0.4f}, true, {0.5f, 0});
        // The first step starts the objects; the colliders join the simulation only in the one
        // after it.
        settle();
        steps();
        ASSERT_TRUE(c.simulated());
        EXPECT_EQ(c.attachedRigidbody(), &rb);

        Rect b = c.bounds();
        EXPECT_NEAR(b.center().x, p.expectedCenter.x, 1e-4);
        EXPECT_NEAR(b.center().y - y, p.expectedCenter.y, 1e-4);
        EXPECT_NEAR(b.width, p.expectedSize.x, 1e-4);
        EXPECT_NEAR(b.height, p.expectedSize.y, 1e-4);
        // The simulation agrees with the transform.
        Vec2 center{p.expectedCenter.x, y + p.expectedCenter.y};
        EXPECT_TRUE(contains(physics().overlapPoint(center), &c));
        // The centre reflected about the root's x = 2: 0.5 becomes 3.5. Finding the box there
        // would mean that the simulation ignored the mirroring.
        Vec2 unmirrored{2 + (2 - p.expectedCenter.x), center.y};
        if (p.expectedCenter.x < 2) {
            EXPECT_FALSE(contains(physics().overlapPoint(unmirrored), &c));
        }
        // Scale applies before rotation, so after a quarter turn about z a flip of local x moves
        // the box along world y, and the reflected point used below would be wrong.
        if (p.rootEuler.z != 0)
            continue;
        // Turning to the other side later flips the fixture too.
        root.transform().setLocalScale(Vec3::scale(p.rootScale, {-1, 1, 1}));
        // The body is already simulated, so this step must rebuild the shape from the changed
        // scale: the plain box goes from x = 3.5 to 0.5, and a mirrored one goes back.
        steps();
        EXPECT_TRUE(contains(physics().overlapPoint({2 * 2 - center.x, center.y}), &c));
        EXPECT_FALSE(contains(physics().overlapPoint(center), &c));
    }
}

// A circle cannot stretch, so scale (1, 3) makes the radius 0.5 x 3 = 1.5 in both directions. That
// is why the point at x = 1.4 is inside, and x = 6.4 after the move by 5.
TEST_F(ColliderTest, CircleTakesTheLargerScaleAndAnimatedChildMovesItsFixture) {
    GameObject& root = object("root", {0, 0});
    body(root);
    GameObject& child = object("child", {0, 0}, &root);
    child.transform().setLocalScale({1, 3, 1});
    auto& c = circle(child, 0.5f);
    settle();
    steps();
    EXPECT_NEAR(c.bounds().width, 3, 1e-4);
    EXPECT_TRUE(contains(physics().overlapPoint({1.4f, 0}), &c));

    child.transform().setLocalPosition({5, 0, 0}); // as a clip moving a child would
    steps();
    EXPECT_FALSE(contains(physics().overlapPoint({1.4f, 0}), &c));
    EXPECT_TRUE(contains(physics().overlapPoint({6.4f, 0}), &c));
}

TEST_F(ColliderTest, CollidersMoveToTheNearestBodyAsBodiesComeAndGo) {
    GameObject& root = object("root", {0, 0});
    auto& outer = body(root);
    GameObject& arm = object("arm", {1, 0}, &root);
    GameObject& hand = object("hand", {1, 0}, &arm);
    auto& c = box(hand, {0.5f, 0.5f});
    settle();
    steps();
    EXPECT_EQ(c.attachedRigidbody(), &outer);
    int bodies = physics().simulatedBodyCount();

    // A body added to a running object joins once its start hook has run (the next frame).
    auto& inner = body(arm);
    // The arm now drifts upwards, so the hand's position has to be read from its transform further
    // down.
    inner.setVelocity({0, 1});
    steps(2);
    EXPECT_EQ(c.attachedRigidbody(), &inner);
    EXPECT_EQ(physics().simulatedBodyCount(), bodies + 1);

    inner.setEnabled(false);
    outer.setEnabled(false);
    steps();
    // No body above it any more: a static collider of its own, still where its transform is.
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    EXPECT_TRUE(c.simulated());
    Vec3 at = hand.transform().position();
    EXPECT_TRUE(contains(physics().overlapPoint(at.xy()), &c));

    outer.setEnabled(true);
    steps();
    EXPECT_EQ(c.attachedRigidbody(), &outer);
    // The inner body is still disabled, so the count is back to its first value and the collider
    // skips the arm to reach the root.
    EXPECT_EQ(physics().simulatedBodyCount(), bodies);
}

// Three stages: zero width, then a proper size under zero scale, then both valid. Only the last
// joins the simulation and causes one enter, and no stage may log an error.
TEST_F(ColliderTest, ZeroSizeOrZeroScaleLeavesTheColliderOutQuietly) {
    GameObject& zone = object("zone", {0, 0});
    box(zone, {2, 2});
    auto& seen = probe(zone);
    GameObject& o = object("flat", {0, 0});
    body(o);
    auto& c = box(o, {0, 1});
    settle();
    steps(2);
    EXPECT_FALSE(c.simulated());
    o.transform().setLocalScale({0, 0, 1});
    c.setSize({1, 1});
    steps(2);
    EXPECT_FALSE(c.simulated());
    EXPECT_TRUE(seen.entered.empty());
    o.transform().setLocalScale({1, 1, 1});
    steps();
    EXPECT_TRUE(c.simulated());
    EXPECT_EQ(seen.entered.size(), 1u);
    EXPECT_TRUE(tw.errors().empty());
}

TEST_F(ColliderTest, OverlapQueriesFindCollidersInTheSimulation) {
    GameObject& a = object("a", {0, 0});
    auto& ca = box(a, {1, 1});
    GameObject& b = object("b", {3, 0});
    body(b);
    auto& cb = circle(b, 0.5f);
    GameObject& off = object("off", {0, 0});
    auto& coff = box(off, {1, 1});
    // Lies exactly on top of the first box, so only its disabled state can keep it out of the
    // results.
    coff.setEnabled(false);
    settle();
    steps();

    auto hits = physics().overlapBox({1, 0}, {1.2f, 0.2f});
    EXPECT_TRUE(contains(hits, &ca));
    EXPECT_FALSE(contains(hits, &coff));
    EXPECT_FALSE(contains(hits, &cb));
    EXPECT_TRUE(contains(physics().overlapBox({1.5f, 0}, {3.2f, 0.2f}), &cb));
    // The centres are about 0.85 apart, less than the radii 0.4 + 0.5, so they touch. In the next
    // query the distance is about 1.28 and they do not.
    EXPECT_TRUE(contains(physics().overlapCircle({2.2f, 0.3f}, 0.4f), &cb));
    EXPECT_FALSE(contains(physics().overlapCircle({2, 0.8f}, 0.4f), &cb));
    // A thin box turned upright misses what it covered lying down.
    EXPECT_FALSE(contains(physics().overlapBox({1.5f, 0}, {3.2f, 0.2f}, 90), &cb));
}

} // namespace
