/*
 * Checks the motion of rigid bodies against values worked out by hand: thrown, weightless,
 * kinematic, moved by code, carried by a parent and switched off for a while. The helpers of
 * PhysicsTest build the objects, settle starts them, and each later step advances 0.02 s. The
 * tests then compare transforms and velocities, with tolerances wide enough for the error of
 * stepping in whole steps.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using RigidbodyTest = PhysicsTest;

// One throw of the table below; the start position is the same for all of them.
struct Throw {
    float gravityScale;
    Vec2 velocity;
};

TEST_F(RigidbodyTest, ThrownBodyLandsWhereKinematicsSays) {
    for (Throw t : {Throw{3.5f, {1.0f, 5.5f}}, Throw{1.0f, {-0.5f, 3.0f}}, Throw{0.4f, {0, 2.0f}}}) {
        SCOPED_TRACE(t.gravityScale);
        GameObject& o = object("thrown", {2, -1});
        body(o, t.gravityScale, t.velocity);
        circle(o, 0.2f);
        settle();

        // For scale 3.5 and upward speed 5.5, g is about 34.3, the flight lasts about 0.32 s and
        // the peak is about 0.44 above the start.
        float g = 9.81f * t.gravityScale;
        float flight = 2 * t.velocity.y / g; // back on its starting height
        float peak = t.velocity.y * t.velocity.y / (2 * g);
        float highest = -1;
        int n = 0;
        // Counts steps until the body is below its starting height. The limit of 1000 ends the
        // loop if it never comes down.
        while (o.transform().position().y >= -1 && n < 1000) {
            steps();
            ++n;
            highest = std::max(highest, o.transform().position().y);
        }
        // Landing is noticed only at the end of a step, so the time may be off by one step, and
        // the distance by what the body covers in one.
        EXPECT_NEAR(n * kStep, flight, kStep);
        EXPECT_NEAR(o.transform().position().x, 2 + t.velocity.x * flight,
                    std::fabs(t.velocity.x) * kStep + 1e-4f);
        EXPECT_NEAR(highest, -1 + peak, t.velocity.y * kStep);
        world().destroy(&o);
        steps();
    }
}

TEST_F(RigidbodyTest, NoGravityWhenScaleIsZeroOrKinematic) {
    GameObject& still = object("still", {0, 0});
    body(still, 0, {1, 0});
    GameObject& kin = object("kinematic", {0, 5});
    auto& k = body(kin, 2, {0, 1});
    k.setIsKinematic(true);
    settle();
    steps(50); // one second
    EXPECT_NEAR(still.transform().position().x, 1, 1e-3);
    EXPECT_NEAR(still.transform().position().y, 0, 1e-5);
    EXPECT_NEAR(kin.transform().position().y, 6, 1e-3);
    EXPECT_NEAR(k.velocity().y, 1, 1e-5);

    // Ten steps are 0.2 s, so the velocity goes from 1 to 1 - 19.62 x 0.2, about -2.92. The speed
    // it had while kinematic is kept.
    k.setIsKinematic(false); // now it falls: gravity 2 x 9.81
    steps(10);
    EXPECT_NEAR(k.velocity().y, 1 - 2 * 9.81f * 0.2f, 1e-3);
}

TEST_F(RigidbodyTest, TransformMovedByCodeMovesTheBodyAndKeepsItsVelocity) {
    GameObject& o = object("mover", {0, 0});
    auto& rb = body(o, 0, {1, 0});
    box(o, {0.5f, 0.5f});
    auto& seen = probe(o);
    GameObject& gate = object("gate", {10, 5});
    box(gate, {0.5f, 0.5f});
    settle();
    steps(5);
    EXPECT_TRUE(seen.entered.empty());

    // The step after the jump still applies the velocity, so x ends at 10 + 1 x 0.02.
    o.transform().setPosition({10, 5, 3});
    steps();
    EXPECT_NEAR(o.transform().position().x, 10 + 0.02f, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-5);
    EXPECT_FLOAT_EQ(o.transform().position().z, 3); // depth is left alone
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5);
    // The simulation knows about the move: the body touches what it was put on.
    EXPECT_EQ(seen.entered, std::vector<std::string>{"gate"});
}

TEST_F(RigidbodyTest, ChildOfAMovedParentFollowsAndVelocitySurvivesDeactivation) {
    GameObject& root = object("root", {0, 0});
    GameObject& o = object("child", {1, 0}, &root);
    auto& rb = body(o, 0, {0, 2});
    settle();
    steps(5);
    EXPECT_NEAR(o.transform().position().y, 0.2f, 1e-4);

    // The child keeps its local place, x = 5 + 1, while its own motion adds 2 x 0.02 to the 0.2 it
    // had reached.
    root.transform().setPosition({5, 0, 0});
    steps();
    EXPECT_NEAR(o.transform().position().x, 6, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 0.24f, 1e-4);

    o.setActive(false);
    EXPECT_FALSE(rb.simulated());
    // The velocity must be readable while the body is out of the simulation, and it is what the
    // body goes on with later.
    EXPECT_NEAR(rb.velocity().y, 2, 1e-5);
    steps(3);
    EXPECT_NEAR(o.transform().position().y, 0.24f, 1e-4);
    o.setActive(true);
    // One step is enough to move it again, from 0.24 to 0.28; the three steps spent inactive are
    // not made up for.
    steps();
    EXPECT_TRUE(rb.simulated());
    EXPECT_NEAR(o.transform().position().y, 0.28f, 1e-4);
}

TEST_F(RigidbodyTest, BadMassIsRefusedWithAMessage) {
    GameObject& o = object("o", {0, 0});
    auto& rb = body(o);
    rb.setMass(-2);
    // The refused value leaves the mass as it was before the call.
    EXPECT_FLOAT_EQ(rb.mass(), 1);
    EXPECT_TRUE(tw.logged("mass must be above 0"));
}

} // namespace
