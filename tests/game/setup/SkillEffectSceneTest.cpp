/*
 * Places skill effects and projectiles on chosen targets in a running scene and checks who is hit,
 * with what damage, and how the effect moves and ends. SkillEffect is tested against the boss,
 * whose damage events fill one list of hits; SkillEffect01 is tested against a bare object that
 * records the messages it receives. Both are built inactive, configured, then activated and
 * stepped. The cases of a test share one scene, so each loop clears what its case left behind
 * before the next begins.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/Tags.h"
#include "game/fighters/Actor.h"
#include "game/opponents/SkillEffect.h"
#include "game/opponents/SkillEffect01.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

// Takes the one-argument damage messages a projectile sends.
class MessageTaker : public engine::Component {
public:
    std::vector<std::string> got;
    void TakeDamage(int v) { got.push_back("TakeDamage " + std::to_string(v)); }
    void TakeBigDamage(int v) { got.push_back("TakeBigDamage " + std::to_string(v)); }
    // Binds the method names to the methods, so a sender that knows only the string "TakeDamage"
    // can reach this component.
    static void reflect(engine::TypeBuilder<MessageTaker>& t) {
        t.method("TakeDamage", &MessageTaker::TakeDamage);
        t.method("TakeBigDamage", &MessageTaker::TakeBigDamage);
    }
};

// The fight-core scene with the boss given a body collider ("Boss") and a leg collider ("BossLeg")
// as direct children, as the fighters' templates have them.
class SkillEffectSceneTest : public GameFixture {
protected:
    Actor* boss = nullptr;
    std::vector<int> hits;

    void SetUp() override {
        tw->types().add<MessageTaker>("MessageTaker");
        loadScene();
        boss = &actor("Boss");
        // The body box spans 0.6 to 1.8 above the feet and the leg box below it 0 to 0.3. The gap
        // between them lets a small effect touch one without the other.
        collider(boss->gameObject(), Tags::Boss, {0, 1.2f}, {0.8f, 1.2f});
        collider(boss->gameObject(), Tags::BossLeg, {0, 0.15f}, {0.8f, 0.3f});
        boss->OnTakeDamage.add([this](int v) { hits.push_back(v); });
        // Heavy damage is stored negated, so one list tells the two kinds apart: a heavy 12 would
        // appear as -12.
        boss->OnTakeBigDamage.add([this](int v) { hits.push_back(-v); });
        tw.step(2);
    }
    void collider(engine::GameObject& parent, const std::string& tag, engine::Vec2 offset,
                  engine::Vec2 size) {
        engine::GameObject& o = tw->createObject(tag, &parent);
        o.setTag(tag);
        // Puts the child at the boss's own origin, so the collider offset counts from the feet.
        o.transform().setLocalPosition({0, 0, 0});
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setOffset(offset);
        c.setSize(size);
        c.setIsTrigger(true);
    }
    // An effect with a small trigger box at a point relative to the boss's feet.
    SkillEffect& effect(engine::Vec2 at, ObseverObject watching, bool big = false, bool breaks = false) {
        engine::GameObject& o = tw->createObject("effect");
        // Inactive until the target and damage are set, so the effect does not come alive with
        // default values.
        o.setActive(false);
        engine::Vec3 feet = boss->transform().position();
        o.transform().setPosition({feet.x + at.x, feet.y + at.y, 0});
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setSize({0.2f, 0.2f});
        c.setIsTrigger(true);
        auto& e = o.addComponent<SkillEffect>();
        e.obseverObject = watching;
        e.isTakeBigDamage = big;
        e.isBreakInvicible = breaks;
        e.atkPoint = 12;
        o.setActive(true);
        return e;
    }
};

TEST_F(SkillEffectSceneTest, AnEffectHitsOnlyTheColliderItWatches) {
    struct Case {
        ObseverObject watching;
        engine::Vec2 at; // on the leg box, or on the body box
        bool hits;
    };
    // The effect's box is 0.2 high, so at 0.15 it covers 0.05 to 0.25, inside the legs, and at 1.4
    // it covers 1.3 to 1.5, inside the body.
    const engine::Vec2 leg{0, 0.15f}, body{0, 1.4f};
    for (auto c : {Case{ObseverObject::BossLeg, leg, true}, Case{ObseverObject::BossLeg, body, false},
                   Case{ObseverObject::Boss, body, true}, Case{ObseverObject::Boss, leg, false},
                   Case{ObseverObject::Hero, body, false}, Case{ObseverObject::HeroLeg, leg, false}}) {
        hits.clear();
        SkillEffect& e = effect(c.at, c.watching);
        int comepele = 0;
        e.event_comepele.addListener([&] { ++comepele; });
        // The boxes overlap through these three frames, yet one hit of 12 and one event are
        // expected: staying in contact does not hit again.
        tw.step(3);
        EXPECT_EQ(hits, c.hits ? std::vector<int>{12} : std::vector<int>{})
            << tagOf(c.watching) << " at y " << c.at.y;
        EXPECT_EQ(comepele, c.hits ? 1 : 0) << tagOf(c.watching);
        EXPECT_TRUE(&e.gameObject()) << "a hit does not use the effect up";
        // The listener refers to this iteration's counter, so the effect must go before the
        // counter does.
        tw->destroy(&e.gameObject());
        tw.step(40); // out of the stagger
    }
}

TEST_F(SkillEffectSceneTest, BreakingInvincibilityMattersOnlyForAHeavyHit) {
    struct Case {
        bool big, breaks, thrown;
    };
    for (auto c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Both flags are set afresh because the heavy breaking case changes them: it clears
        // isInvicible and sets isBigDamage.
        boss->isInvicible = true;
        boss->isBigDamage = false;
        hits.clear();
        SkillEffect& e = effect({0, 0.15f}, ObseverObject::BossLeg, c.big, c.breaks);
        tw.step(3);
        EXPECT_EQ(hits.size(), 1u) << "the hit is counted either way";
        EXPECT_EQ(boss->isBigDamage, c.thrown) << "big " << c.big << " breaks " << c.breaks;
        // Only a hit that is both heavy and breaking takes invincibility away; a light hit with
        // the breaking flag leaves it on.
        EXPECT_EQ(boss->isInvicible, !(c.big && c.breaks));
        tw->destroy(&e.gameObject());
        tw.run(5.0f); // land and get up
    }
}

TEST_F(SkillEffectSceneTest, MovementAndLifetimeFollowTheEffectsType) {
    struct Case {
        EffectType type;
        ActorDriction driction;
        bool useDestroy;
        float dx;   // after one second
        bool alive; // after six
    };
    // Survival goes with useDestroy here: the three rows that set it are gone after six seconds,
    // and the one that does not is still there. Direction moves only the Move rows, as the Rotate
    // row has one and stays in place.
    for (auto c : {Case{EffectType::Move, ActorDriction::Left, true, -6, false},
                   Case{EffectType::Move, ActorDriction::Right, true, 6, false},
                   Case{EffectType::Rotate, ActorDriction::Right, true, 0, false},
                   Case{EffectType::Static, ActorDriction::Left, false, 0, true}}) {
        SkillEffect& e = effect({-20, 20}, ObseverObject::Boss); // far from anyone
        // effect() has already activated the object, but no frame has run, so these values are in
        // place before it starts.
        e.type = c.type;
        e.driction = c.driction;
        e.useDestroy = c.useDestroy;
        // The effect may destroy itself during the runs below, after which e must not be used; the
        // handle can still be asked.
        engine::Handle<engine::GameObject> o(&e.gameObject());
        tw.step(1); // starts
        float x1 = o->transform().position().x;
        tw.run(1.0f);
        // Reads through the handle, so the effect has to outlive its first second. At 6 units a
        // second the tolerance of 0.15 is 0.025 s of travel.
        EXPECT_NEAR(o->transform().position().x - x1, c.dx, 0.15f);
        tw.run(5.0f);
        EXPECT_EQ(static_cast<bool>(o), c.alive);
        // An effect that does not end by itself is removed here, so it does not remain for the
        // next case.
        if (o)
            tw->destroy(o.get());
        tw.step();
    }
}

TEST_F(SkillEffectSceneTest, SetDrictionMirrorsByMultiplying) {
    SkillEffect& e = effect({-20, 20}, ObseverObject::Boss);
    e.transform().setLocalScale({2, 1, 1});
    e.SetDriction(ActorDriction::Left);
    // x goes from 2 to -2 and, on the second call, back to 2. The z of 1 set above comes back as
    // 0, because the call keeps only x and y.
    EXPECT_EQ(e.transform().localScale(), (engine::Vec3{-2, 1, 0}));
    e.SetDriction(ActorDriction::Left);
    EXPECT_EQ(e.transform().localScale(), (engine::Vec3{2, 1, 0})) << "a second Left turns it back";
}

TEST_F(SkillEffectSceneTest, AProjectileArmsAfterAFifthOfASecondAndSendsItsDamageByName) {
    struct Case {
        bool big;
        const char* message;
    };
    for (auto c : {Case{false, "TakeDamage 7"}, Case{true, "TakeBigDamage 7"}}) {
        engine::GameObject& target = tw->createObject("enemy");
        target.setTag(Tags::Enemy);
        target.transform().setPosition({-30, 0, 0});
        // Without gravity the target stays where the projectile is placed.
        target.addComponent<engine::Rigidbody2D>().setGravityScale(0);
        auto& box = target.addComponent<engine::BoxCollider2D>();
        box.setSize({1, 1});
        box.setIsTrigger(true);
        auto& taker = target.addComponent<MessageTaker>();

        engine::GameObject& o = tw->createObject("projectile");
        o.setActive(false);
        o.transform().setPosition({-30, 0, 0});
        o.addComponent<engine::BoxCollider2D>().setIsTrigger(true);
        auto& p = o.addComponent<SkillEffect01>();
        // The projectile stands on its target from the start, so the wait for a message is the
        // arming time and not travel.
        p.canMove = false;
        p.atkPoint = 7;
        p.isBigTakeDamage = c.big;
        o.setActive(true);
        tw.run(0.15f);
        EXPECT_TRUE(taker.got.empty()) << "unarmed for its first 0.2 s";
        // Reaches 0.30 s, past the 0.2 s, and exactly one message is expected although the boxes
        // overlapped before arming.
        tw.run(0.15f);
        EXPECT_EQ(taker.got, (std::vector<std::string>{c.message}));
        tw->destroy(&o);
        // The next case uses the same spot, so a leftover target or projectile would be touched
        // there.
        tw->destroy(&target);
        tw.step();
    }
}

} // namespace
