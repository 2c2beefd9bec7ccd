/*
 * Checks how local and world placement, rotations and the object tree fit together. Objects are
 * made in a test world, moved or reparented, and read back at once without a step, so world values
 * must follow their parents immediately. Expected positions are the parent's position plus the
 * local offset, scaled first and rotated second; comparisons allow a small error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildWorldPositionFollowsParentRotationScaleAndMirroring) {
    TestWorld tw;
    GameObject& parent = tw->createObject("Parent");
    GameObject& child = tw->createObject("Child", &parent);
    child.transform().setLocalPosition({1, 0.5f, 0});
    parent.transform().setLocalPosition({2, -1, 0});

    parent.transform().setLocalScale({-1, 1, 1}); // facing left mirrors the child's offset
    expectNear(child.transform().position(), {1, -0.5f, 0});

    parent.transform().setLocalScale({2, 3, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    // The offset (1, 0.5) is scaled to (2, 1.5), turned by 90 degrees to (-1.5, 2), then moved by
    // (2, -1) to (0.5, 1). Turning first would give another point.
    expectNear(child.transform().position(), {2 - 1.5f, -1 + 2, 0});

    parent.transform().setLocalEulerAngles({0, 180, 0}); // a turn about the vertical axis mirrors too
    parent.transform().setLocalScale({1, 1, 1});
    expectNear(child.transform().position(), {1, -0.5f, 0});
}

TEST(TransformTest, SetWorldPositionUnderAParentAndReparentingKeepsWorldPlacement) {
    TestWorld tw;
    GameObject& parent = tw->createObject("Parent");
    parent.transform().setLocalPosition({3, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& o = tw->createObject("O");
    o.transform().setPosition({5, 4, 0});
    // Keeps the world placement by default: (5 - 3) / 2 = 1 and 4 / 2 = 2 become the local
    // position.
    o.setParent(&parent);
    expectNear(o.transform().position(), {5, 4, 0});
    expectNear(o.transform().localPosition(), {1, 2, 0});
    expectNear(o.transform().lossyScale(), {1, 1, 1});

    o.transform().setPosition({0, 0, 0});
    expectNear(o.transform().localPosition(), {-1.5f, 0, 0});
    // With false the local position stays instead, so -1.5 now counts from the world origin.
    o.setParent(nullptr, false);
    expectNear(o.transform().position(), {-1.5f, 0, 0});
}

TEST(TransformTest, EulerRoundTripAndShortestSlerp) {
    for (Vec3 e : {Vec3{0, 0, 30}, Vec3{0, 180, 0}, Vec3{10, 20, 30}, Vec3{0, 0, 350}}) {
        Vec3 back = Quat::euler(e).toEuler();
        Quat a = Quat::euler(e), b = Quat::euler(back);
        // Compares turns and not angles, because different angle triples can describe the same
        // turn.
        EXPECT_LT(Quat::angle(a, b), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    Quat from = Quat::euler(0, 0, 350), to = Quat::euler(0, 0, 10);
    // The short way from 350 to 10 degrees passes 0; the long way would be at 180 halfway.
    Vec3 mid = Quat::slerp(from, to, 0.5f).toEuler();
    EXPECT_NEAR(mid.z, 0, 0.05f);
}

TEST(TransformTest, EulerOfUnturnedAndNearlyUnturnedQuaternions) {
    // The unturned shortcut must give what the formulas give, and only for the unturned.
    struct Case {
        Quat q;
        Vec3 euler;
        const char* why;
    };
    const Case cases[] = {
        {Quat::identity(), {0, 0, 0}, "unturned"},
        {Quat{0, 0, 0, -1}, {0, 0, 0}, "the same turn written negated"},
        {Quat::euler(0, 0, 0.01f), {0, 0, 0.01f}, "a hundredth of a degree is still a turn"},
        {Quat::euler(0, 180, 0), {0, 180, 0}, "a half turn about y: x, y and z not all zero"},
    };
    for (const Case& c : cases) {
        Vec3 e = c.q.toEuler();
        EXPECT_NEAR(e.x, c.euler.x, 1e-3f) << c.why;
        EXPECT_NEAR(e.y, c.euler.y, 1e-3f) << c.why;
        EXPECT_NEAR(e.z, c.euler.z, 1e-3f) << c.why;
    }
    // EXPECT_NEAR takes -0 and +0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(Quat::identity().toEuler().z)) << "the formulas' +0, not -0";
}

TEST(TransformTest, SiblingOrderAndPathLookup) {
    TestWorld tw;
    GameObject& canvas = tw->createObject("Canvas");
    GameObject& ui = tw->createObject("UI", &canvas);
    GameObject& a = tw->createObject("A", &ui);
    GameObject& b = tw->createObject("B", &ui);
    GameObject& hp = tw->createObject("hp", &b);
    EXPECT_EQ(tw->find("Canvas/UI/B/hp"), &hp);
    EXPECT_EQ(tw->find("hp"), &hp);
    EXPECT_EQ(canvas.find("UI/A"), &a);
    // The first .. leads to B, the second to UI, and A is looked up there.
    EXPECT_EQ(hp.find("../../A"), &a);
    EXPECT_EQ(tw->find("Canvas/UI/Missing"), nullptr);
    EXPECT_EQ(hp.path(), "Canvas/UI/B/hp");

    b.setAsFirstSibling();
    EXPECT_EQ(ui.child(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setSiblingIndex(0);
    EXPECT_EQ(ui.child(0), &a);
}

TEST(TransformTest, CannotParentUnderOwnDescendant) {
    TestWorld tw;
    GameObject& a = tw->createObject("A");
    GameObject& b = tw->createObject("B", &a);
    a.setParent(&b);
    // The refused call leaves both links as they were; a cycle would have no root for a walk up
    // the parents to reach.
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}

} // namespace
