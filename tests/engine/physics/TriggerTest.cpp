#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using TriggerTest = PhysicsTest;
using Names = std::vector<std::string>;

TEST_F(TriggerTest, EnterOncePerContactThatBeginsOnBothObjectsWithTheOtherCollider) {
    GameObject& zone = object("zone", {0, 0}); // bodyless: a static trigger
    box(zone, {1, 1});
    auto& zoneSeen = probe(zone);
    GameObject& ball = object("ball", {-3, 0});
    body(ball);
    circle(ball, 0.25f, false); // one trigger in the pair is enough
    auto& ballSeen = probe(ball);
    settle();
    steps(3);
    EXPECT_TRUE(zoneSeen.entered.empty());

    ball.transform().setPosition({0, 0, 0});
    steps();
    EXPECT_EQ(zoneSeen.entered, Names{"ball"});
    EXPECT_EQ(ballSeen.entered, Names{"zone"});
    steps(10); // staying inside is not a new contact
    EXPECT_EQ(zoneSeen.entered.size(), 1u);

    ball.transform().setPosition({3, 0, 0});
    steps(2);
    ball.transform().setPosition({0.2f, 0, 0});
    steps();
    EXPECT_EQ(zoneSeen.entered, (Names{"ball", "ball"}));
    EXPECT_EQ(ballSeen.entered, (Names{"zone", "zone"}));
}

TEST_F(TriggerTest, MovingBodyIsReportedInTheStepItArrives) {
    GameObject& zone = object("zone", {1.05f, 0}); // its left edge at 0.95
    box(zone, {0.2f, 4});
    auto& seen = probe(zone);
    GameObject& ball = object("ball", {0, 0});
    body(ball, 0, {5, 0}); // 0.1 units a step: its edge is at 0.9 after 7 steps, 1.0 after 8
    circle(ball, 0.2f);
    settle();
    steps(7);
    EXPECT_TRUE(seen.entered.empty());
    steps();
    EXPECT_EQ(seen.entered, Names{"ball"});
    steps(30); // passes through and away: one contact
    EXPECT_EQ(seen.entered.size(), 1u);
}

TEST_F(TriggerTest, NonTriggerPairsSameBodyAndBodylessPairsNeverTouch) {
    // Two solid colliders on different bodies.
    GameObject& a = object("a", {0, 0});
    body(a);
    box(a, {1, 1}, false);
    auto& aSeen = probe(a);
    GameObject& b = object("b", {0.2f, 0});
    body(b);
    box(b, {1, 1}, false);
    // Two overlapping triggers of one body (one on a child).
    GameObject& fighter = object("fighter", {10, 0});
    body(fighter, 0);
    box(fighter, {1, 1});
    auto& fighterSeen = probe(fighter);
    GameObject& leg = object("leg", {0, -0.3f}, &fighter);
    box(leg, {1, 0.4f});
    auto& legSeen = probe(leg);
    // Two bodyless triggers, one of them moved onto the other.
    GameObject& s1 = object("s1", {20, 0});
    box(s1);
    auto& s1Seen = probe(s1);
    GameObject& s2 = object("s2", {25, 0});
    circle(s2);
    settle();
    steps(2);
    s2.transform().setPosition({20.1f, 0, 0});
    steps(3);

    EXPECT_TRUE(aSeen.entered.empty());
    EXPECT_TRUE(fighterSeen.entered.empty());
    EXPECT_TRUE(legSeen.entered.empty());
    EXPECT_TRUE(s1Seen.entered.empty());
}

TEST_F(TriggerTest, InactiveObjectsAndDisabledCollidersTouchNothingUntilSwitchedBackOn) {
    enum class Off { DeactivateObject, DisableCollider, DisableFromTheStart };
    float x = 0;
    for (Off off : {Off::DeactivateObject, Off::DisableCollider, Off::DisableFromTheStart}) {
        SCOPED_TRACE(static_cast<int>(off));
        x += 100; // each case far from the others

        GameObject& zone = object("zone", {x, 0});
        box(zone, {2, 2});
        auto& seen = probe(zone);
        GameObject& ball = object("ball", {x, 0});
        body(ball);
        auto& col = circle(ball, 0.3f);
        probe(ball);
        if (off == Off::DisableFromTheStart)
            col.setEnabled(false); // never started
        else
            settle();
        if (off == Off::DeactivateObject)
            ball.setActive(false);
        else
            col.setEnabled(false);
        // Whatever the way, the ball is inside the zone while switched off: no contact.
        settle();
        steps(4);
        ball.transform().setPosition({x + 0.1f, 0, 0});
        steps(2);
        EXPECT_TRUE(seen.entered.empty());

        if (off == Off::DeactivateObject)
            ball.setActive(true);
        else
            col.setEnabled(true);
        steps();
        EXPECT_EQ(seen.entered, Names{"ball"});
        steps(5);
        EXPECT_EQ(seen.entered.size(), 1u);
    }
}

TEST_F(TriggerTest, StartHookMaySwitchAColliderOffBeforeItTouchesAnything) {
    GameObject& zone = object("zone", {0, 0});
    box(zone, {2, 2});
    auto& seen = probe(zone);
    steps(3);
    // A new effect made right on top of the zone disarms itself in its start hook.
    GameObject& effect = object("effect", {0, 0});
    body(effect);
    auto& col = box(effect, {0.5f, 0.5f});
    effect.addComponent<DisarmOnStart>();
    steps(3);
    EXPECT_TRUE(seen.entered.empty());
    col.setEnabled(true);
    steps();
    EXPECT_EQ(seen.entered, Names{"effect"});
}

TEST_F(TriggerTest, HooksMayDestroyOrSwitchOffEitherSide) {
    // Three hunters overlap one prey at once; the first hunter to hear of it switches the prey off,
    // destroys it and disarms itself. Nothing more is delivered for the pairs left void.
    GameObject& prey = object("prey", {0, 0});
    body(prey);
    box(prey, {1, 1});
    int preyHeard = 0; // the prey is gone at the end of the frame: count outside it
    probe(prey).onEnter = [&](TriggerProbe&, Collider&) { ++preyHeard; };
    std::vector<TriggerProbe*> hunters;
    for (int i = 0; i < 3; ++i) {
        GameObject& h = object("hunter" + std::to_string(i), {0.1f * i, 0});
        box(h, {1, 1});
        auto& p = probe(h);
        p.onEnter = [this](TriggerProbe& self, Collider& other) {
            other.gameObject().setActive(false);
            world().destroy(&other.gameObject());
            self.getComponent<Collider>()->setEnabled(false);
        };
        hunters.push_back(&p);
    }
    Handle<GameObject> preyHandle(&prey);
    settle();
    steps();
    int hunterHits = 0;
    for (auto* h : hunters)
        hunterHits += static_cast<int>(h->entered.size());
    EXPECT_EQ(hunterHits, 1);
    EXPECT_LE(preyHeard, 1);
    steps();
    EXPECT_FALSE(preyHandle);
    steps(3);
    EXPECT_TRUE(tw.errors().empty());
}

TEST_F(TriggerTest, ExceptionInAHookIsLoggedAndTheOtherSideStillHearsOfIt) {
    GameObject& a = object("a", {0, 0});
    box(a);
    auto& aSeen = probe(a);
    aSeen.onEnter = [](TriggerProbe&, Collider&) { throw std::runtime_error("boom"); };
    GameObject& b = object("b", {0, 0});
    body(b);
    box(b);
    auto& bSeen = probe(b);
    settle();
    steps();
    EXPECT_EQ(aSeen.entered.size() + bSeen.entered.size(), 2u);
    EXPECT_TRUE(tw.logged("boom"));
}

} // namespace

namespace {

// A fighter (a body with a child "hurt" box, as the fighters' templates have it) standing in a static
// trigger "zone", and another body beside it; each case does something while they overlap.
struct Stage {
    GameObject& fighter;
    BoxCollider2D& hurt;
    GameObject& zone;
    GameObject& other;
    float x0; // where this case's stage stands, apart from the others
    void moveFighter(float dx) { fighter.transform().setPosition({x0 + dx, 0, 0}); }
};

struct KeepCase {
    const char* what;
    std::function<void(Stage&)> act;
    int enters; // what the zone hears in all, the first contact included
};

void mirror(GameObject& o) {
    Vec3 s = o.transform().localScale();
    o.transform().setLocalScale({-s.x, s.y, s.z});
}

} // namespace

TEST_F(TriggerTest, ARebuiltOrMirroredFixtureKeepsTheContactsItHad) {
    const KeepCase cases[] = {
        // The hurt box sits 0.3 right of the fighter: mirrored it sits 0.3 left, still in the zone.
        {"overlap, then mirror", [](Stage& s) { mirror(s.fighter); }, 1},
        {"turn three times in one frame",
         [](Stage& s) {
             for (int i = 0; i < 3; ++i)
                 mirror(s.fighter);
         },
         1},
        {"the zone turns round instead", [](Stage& s) { mirror(s.zone); }, 1},
        {"the hurt box grows",
         [](Stage& s) {
             s.hurt.setSize({0.8f, 1.2f});
         },
         1},
        {"the hurt box's object moves inside the zone",
         [](Stage& s) {
             s.hurt.gameObject().transform().setLocalPosition({0.1f, 0.2f, 0});
         },
         1},
        {"move while overlapping", [](Stage& s) { s.moveFighter(0.2f); }, 1},
        {"the hurt box is handed to another body in the zone",
         [](Stage& s) { s.hurt.gameObject().setParent(&s.other); }, 1},
        {"leave and come back", [](Stage& s) { s.moveFighter(5); }, 2},
        {"switched off and on while overlapping",
         [](Stage& s) {
             s.hurt.setEnabled(false);
             s.hurt.setEnabled(true);
         },
         2},
    };
    float x0 = 0;
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.what);
        x0 += 20;
        GameObject& zone = object("zone", {x0, 0});
        box(zone, {1.2f, 1.2f}, true, {0.1f, 0});
        auto& heard = probe(zone);
        GameObject& fighter = object("fighter", {x0, 0});
        body(fighter);
        GameObject& hurtObject = object("hurt", {0.3f, 0}, &fighter);
        BoxCollider2D& hurt = box(hurtObject, {0.4f, 0.8f}, false);
        GameObject& other = object("other", {x0 + 0.1f, 0});
        body(other);
        settle();
        steps();
        ASSERT_EQ(heard.entered, Names{"hurt"}) << "they overlap from the start";

        Stage stage{fighter, hurt, zone, other, x0};
        c.act(stage);
        steps(3);
        if (c.enters == 2) { // back where it started after leaving
            stage.moveFighter(0);
            steps(3);
        }
        EXPECT_EQ(static_cast<int>(heard.entered.size()), c.enters);
    }
}

TEST_F(TriggerTest, AFixtureMirroredOutOfAZoneAndBackIsANewContact) {
    GameObject& zone = object("zone", {0.6f, 0}); // from 0.3 to 0.9
    box(zone, {0.6f, 1});
    auto& heard = probe(zone);
    GameObject& fighter = object("fighter", {0, 0});
    body(fighter);
    GameObject& hurtObject = object("hurt", {0.5f, 0}, &fighter); // from 0.4 to 0.6, or -0.6 to -0.4
    box(hurtObject, {0.2f, 0.5f}, false);
    settle();
    steps();
    ASSERT_EQ(heard.entered.size(), 1u);
    mirror(fighter); // out of the zone
    steps(2);
    EXPECT_EQ(heard.entered.size(), 1u);
    mirror(fighter); // back in: a contact that begins
    steps(2);
    EXPECT_EQ(heard.entered.size(), 2u);
}
