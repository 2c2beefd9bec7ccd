// The hero's attacks: the combo and its queue, the reach test, skills paid in MP, the full-screen blow,
// the hit spark through the pool, and the action pad's events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroAttack.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/PressBuffer.h"
#include "tests/game/setup/HeroFixture.h"

using namespace hero_testing;
using engine::Key;
using engine::Vec3;

namespace {

class HeroAttackTest : public HeroFixture {
protected:
    void SetUp() override {
        load(true, true);
        // The hero's handlers are driven by the developer's raw keys (--debug-keys), which skip the pad.
        game::GameSetting::debugKeys = true;
    }
    int targetHits() const { return hits; }
    void countHits() {
        target().OnTakeDamage.add([this](int) { ++hits; });
        target().OnTakeBigDamage.add([this](int) { ++hits; });
    }
    // The hero at the origin facing Right; the target at (x, y) and standing.
    void place(float x, float y, game::ActorDriction facing = game::ActorDriction::Right) {
        hero().transform().setPosition({0, -1.3f, 0});
        hero().canDriction = true;
        hero().SetDriction(facing);
        target().transform().setPosition({x, -1.3f + y, 0});
        target().isBigDamage = false;
    }
    int hits = 0;
};

TEST_F(HeroAttackTest, ThreePressesInTimePlayThreeHitsAndThePressDuringHitThreeIsLost) {
    countHits();
    std::vector<std::string> seen;
    auto note = [&] {
        if (seen.empty() || seen.back() != currentState())
            seen.push_back(currentState());
    };
    frame();
    tap(Key::J);
    for (int i = 0; i < 6; ++i, frame())
        note();
    tap(Key::J); // during hit 1
    for (int i = 0; i < 30 && currentState() != "atk2"; ++i, frame())
        note();
    note();
    tap(Key::J); // during hit 2
    for (int i = 0; i < 30 && currentState() != "atk3"; ++i, frame())
        note();
    note();
    tap(Key::J); // as hit 3 starts, far from its end: lost (only its last 0.15 s keep a press)
    for (int i = 0; i < 90; ++i, frame())
        note();
    EXPECT_EQ(seen, (std::vector<std::string>{"atk1", "atk2", "atk3", "idle"}));
    EXPECT_EQ(targetHits(), 3) << "each hit lands once, at its hit frame";
    EXPECT_TRUE(target().isBigDamage) << "the third hit throws";
    EXPECT_EQ(hero().animator()->getInteger("atk"), 0);
    EXPECT_TRUE(hero().canControl) << "the last clip hands control back";
}

// A press the playing animation cannot take is kept when it comes in that animation's last 0.15 s and
// plays as soon as the hero stands again; earlier it is lost, and while one waits a second is lost.
TEST_F(HeroAttackTest, APressNearTheEndOfAnAnimationIsKeptAndPlaysNext) {
    frame(); // the attack subscribes when it starts
    auto attackPress = [&] { pad->EventAttackHandle.raise(); };
    auto dodgePress = [&] { pad->EventDodgeHandle.raise(); };
    auto combo = [&] {
        attackPress();
        ASSERT_TRUE(runUntilState("atk1"));
        attackPress();
        ASSERT_TRUE(runUntilState("atk2"));
        attackPress();
        ASSERT_TRUE(runUntilState("atk3"));
    };
    auto hurt = [&] {
        hero().TakeDamage(&target().gameObject(), 1, false);
        ASSERT_TRUE(runUntilState("damage"));
    };
    struct Case {
        const char* label;
        std::function<void()> enter; // brings the hero into `during`
        const char* during;
        float left; // seconds of `during` still to play at the press
        std::function<void()> press;
        const char* next; // what follows `during`
    };
    const float window = game::PressBuffer::kWindow;
    const Case cases[] = {
        {"an attack at the end of hit 3 starts a new combo", combo, "atk3", window - 0.03f, attackPress,
         "atk1"},
        {"an attack in the middle of hit 3 is lost", combo, "atk3", window + 0.15f, attackPress, "idle"},
        {"skill 3 at the end of skill 2 is cast next",
         [&] {
             pad->EventSkill_2Handle.raise();
             ASSERT_TRUE(runUntilState("skill2"));
         },
         "skill2", window - 0.03f, [&] { pad->EventSkill_3Handle.raise(); }, "skill3"},
        {"a dodge at the end of a stagger plays", hurt, "damage", window - 0.03f, dodgePress, "dodge"},
        {"a dodge early in a stagger is lost, not saved for later", hurt, "damage", window + 0.1f, dodgePress,
         "idle"},
        {"while one waits, a second press is lost", hurt, "damage", window - 0.03f,
         [&] {
             dodgePress();
             attackPress();
         },
         "dodge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(runUntilState("idle", 300));
        frames(2);
        c.enter();
        for (int i = 0; i < 300 && hero().animationTimeLeft() > c.left; ++i)
            frame();
        ASSERT_EQ(currentState(), c.during);
        int mp = data().GetMP();
        c.press();
        frame();
        EXPECT_EQ(currentState(), c.during) << "nothing cuts the animation short";
        EXPECT_EQ(data().GetMP(), mp) << "a kept skill is paid when it starts";
        for (int i = 0; i < 60 && currentState() == c.during; ++i)
            frame();
        // The hand-over to idle, then the kept press on the frame after.
        std::vector<std::string> seen{currentState()};
        for (int i = 0; i < 20; ++i, frame())
            if (seen.back() != currentState())
                seen.push_back(currentState());
        EXPECT_EQ(seen.size() > 1 ? seen[1] : seen[0], c.next) << "then " << seen.back();
    }
}

TEST_F(HeroAttackTest, APressOutsideTheWindowStartsAgainFromHitOne) {
    tap(Key::J);
    ASSERT_TRUE(runUntilState("idle"));
    tap(Key::J);
    frame();
    EXPECT_EQ(currentState(), "atk1");
}

TEST_F(HeroAttackTest, ReachInThePlaneInDepthAndInFront) {
    // dis_atk_min 1.5 and dis_atk_min_y 0.3 in the test table.
    struct Case {
        const char* what;
        void (game::HeroAttack::*event)();
        float x, y;
        game::ActorDriction facing;
        bool hit;
    };
    using A = game::HeroAttack;
    const auto R = game::ActorDriction::Right;
    const auto L = game::ActorDriction::Left;
    const Case cases[] = {
        {"hit 1 at 1.5", &A::Event_Attack1, 1.5f, 0, R, true},
        {"hit 1 at 1.6", &A::Event_Attack1, 1.6f, 0, R, false},
        {"hit 2 reaches 1.7", &A::Event_Attack2, 1.7f, 0, R, true},
        {"hit 2 not 1.75", &A::Event_Attack2, 1.75f, 0, R, false},
        {"hit 1 depth 0.3", &A::Event_Attack1, 0, 0.3f, R, true},
        {"hit 1 depth 0.35", &A::Event_Attack1, 0, 0.35f, R, false},
        {"hit 3 depth 1.3", &A::Event_Attack3, 0, 1.29f, R, true},
        {"0.4 behind", &A::Event_Attack1, -0.4f, 0, R, true},
        {"0.6 behind", &A::Event_Attack1, -0.6f, 0, R, false},
        {"0.4 behind, facing Left", &A::Event_Attack1, 0.4f, 0, L, true},
        {"0.6 behind, facing Left", &A::Event_Attack1, 0.6f, 0, L, false},
        {"in front, facing Left", &A::Event_Attack1, -1.2f, 0, L, true},
    };
    countHits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.y, c.facing);
        int before = hits;
        (attack().*c.event)();
        EXPECT_EQ(hits - before, c.hit ? 1 : 0);
    }
}

TEST_F(HeroAttackTest, SkillThreeReachesTwoFurtherForItsOwnBlowOnly) {
    countHits();
    place(3.5f, 0);
    attack().Event_Attack3(); // leaves the offsets (0, 1): 1.5 reach, 3.5 with skill 3
    EXPECT_EQ(hits, 0);
    target().transform().setPosition({3.5f, -1.3f, 0});
    attack().Event_Skill3_Attack();
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(data()._heroData.dis_atk_min, 1.5f) << "the reach is restored";
}

TEST_F(HeroAttackTest, AThrownOpponentIsMeasuredInDepthFromItsGroundLine) {
    countHits();
    place(1.0f, 0);
    // High in the air above a ground line at the hero's depth: in depth reach, in plane distance too.
    target().isBigDamage = true;
    target().orignalPos = {1.0f, -1.3f};
    target().transform().setPosition({1.0f, -1.3f + 1.0f, 0});
    attack().Event_Attack3(); // depth tolerance 1.3, plane reach 1.5: distance sqrt(2) = 1.41
    EXPECT_EQ(hits, 1);
    target().transform().setPosition({1.0f, -1.3f + 1.2f, 0}); // distance 1.56: out of reach
    attack().Event_Attack3();
    EXPECT_EQ(hits, 1);
}

TEST_F(HeroAttackTest, ABlowSparksAtTheTargetTurnedToTheHerosFacing) {
    for (auto facing : {game::ActorDriction::Right, game::ActorDriction::Left}) {
        place(facing == game::ActorDriction::Right ? 1.0f : -1.0f, 0, facing);
        spawner->spawns.clear();
        attack().Event_Attack1();
        ASSERT_EQ(spawner->spawns.size(), 1u);
        const auto& s = spawner->spawns[0];
        EXPECT_EQ(s.prefab, "Prefabs/Hero/Effect/hit00");
        Vec3 t = target().transform().position();
        EXPECT_FLOAT_EQ(s.position.x, t.x);
        EXPECT_FLOAT_EQ(s.position.y, t.y + 1);
        float turn = engine::Quat::angle(s.rotation, engine::Quat::identity());
        EXPECT_NEAR(turn, facing == game::ActorDriction::Right ? 0.0f : 180.0f, 0.01f);
    }
    place(5, 0);
    spawner->spawns.clear();
    attack().Event_Attack1();
    EXPECT_TRUE(spawner->spawns.empty()) << "a miss sparks nothing";
}

TEST_F(HeroAttackTest, SkillsArePaidWhenTheyStartAndRefusedWithoutTheMp) {
    struct Case {
        Key key;
        int skill, cost;
    };
    // MP 100; costs 20, 30, 50: the third skill after the first two finds exactly 50.
    for (const Case& c : {Case{Key::U, 1, 20}, Case{Key::I, 2, 30}, Case{Key::O, 3, 50}}) {
        SCOPED_TRACE(c.skill);
        int before = data().GetMP();
        tap(c.key);
        EXPECT_EQ(data().GetMP(), before - c.cost);
        EXPECT_TRUE(runUntilState("skill" + std::to_string(c.skill)));
        ASSERT_TRUE(runUntilState("idle", 200));
        EXPECT_EQ(hero().animator()->getInteger("skill"), 0);
    }
    EXPECT_EQ(data().GetMP(), 0);
    tap(Key::U);
    frames(5);
    EXPECT_EQ(currentState(), "idle") << "no MP, no skill";
    EXPECT_EQ(data().GetMP(), 0);
}

TEST_F(HeroAttackTest, SkillOneBreaksInvincibilityAndThrowsTheTarget) {
    place(1.0f, 0);
    target().isInvicible = true;
    int hp = 0;
    target().OnTakeBigDamage.add([&](int v) { hp += v; });
    attack().Event_Skill1_Attack();
    EXPECT_EQ(hp, 60);
    EXPECT_FALSE(target().isInvicible);
    EXPECT_TRUE(target().isBigDamage);
}

TEST_F(HeroAttackTest, TheFullScreenBlowHitsWhereverTheTargetStandsOncePerCall) {
    place(30, 5);
    target().isInvicible = true;
    std::vector<int> big;
    target().OnTakeBigDamage.add([&](int v) { big.push_back(v); });
    attack().MakeFullBigAttack();
    EXPECT_EQ(big, (std::vector<int>{160}));
    EXPECT_TRUE(target().isBigDamage) << "its invincibility was cleared first";
    EXPECT_TRUE(spawner->spawns.empty()) << "no spark";
}

TEST_F(HeroAttackTest, ThePadsEventsDriveTheSameHandlers) {
    frame(); // the attack subscribes when it starts
    pad->EventAttackHandle.raise();
    frame();
    EXPECT_EQ(currentState(), "atk1");
    ASSERT_TRUE(runUntilState("idle"));
    pad->EventSkill_2Handle.raise();
    EXPECT_EQ(data().GetMP(), 70);
    EXPECT_TRUE(runUntilState("skill2"));
    ASSERT_TRUE(runUntilState("idle", 200));
    pad->EventDodgeHandle.raise();
    EXPECT_TRUE(runUntilState("dodge"));
    tw->destroy(&attack().gameObject());
    frame();
    EXPECT_EQ(pad->EventAttackHandle.count(), 0u) << "the attack let go of the pad";
}

TEST_F(HeroAttackTest, TheSparkAndTheSkillPicturesAreRegisteredWithThePool) {
    frame();
    EXPECT_NE(std::find(spawner->registered.begin(), spawner->registered.end(), "Prefabs/Hero/Effect/hit00"),
              spawner->registered.end());
    EXPECT_EQ(spawner->registered.back(), "Prefabs/Hero/Effect/hit00")
        << "the skill pictures first, the spark last";
    EXPECT_GE(spawner->registered.size(), 2u);
}

// Each blow lands in the frame that first shows the art's hit picture, where the blade meets the body.
TEST_F(HeroAttackTest, BlowsLandOnTheArtsHitFrames) {
    struct Case {
        const char* what;
        std::vector<Key> keys; // pressed one after another, each once the previous blow landed
        std::vector<std::string> pictures;
    };
    const Case cases[] = {
        {"the combo", {Key::J, Key::J, Key::J}, {"atk1_03", "atk2_03", "atk3_05"}},
        {"skill 1", {Key::U}, {"skill1_06"}},
        {"skill 3", {Key::O}, {"skill3_08"}},
    };
    auto& body = *tw->find("Hero/body")->getComponent<engine::SpriteRenderer>();
    bool struck = false;
    target().OnTakeDamage.add([&](int) { struck = true; });
    target().OnTakeBigDamage.add([&](int) { struck = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runUntilState("idle", 400));
        data().AddMP(100);
        std::vector<std::string> seen;
        for (Key k : c.keys) {
            place(0.8f, 0);
            // A target thrown by the case before stands again, still, on its ground line.
            target().isInvicible = false;
            target().flyState = game::Actor::FlyState::End;
            target().StopMove();
            if (target()._rigidbody2D)
                target()._rigidbody2D->setGravityScale(0);
            struck = false;
            tap(k);
            for (int i = 0; i < 90 && !struck; ++i)
                frame();
            std::string sprite = body.sprite ? body.sprite->name() : "";
            seen.push_back(struck ? sprite.substr(sprite.find('#') + 1) : "no blow");
        }
        EXPECT_EQ(seen, c.pictures);
    }
}

TEST_F(HeroAttackTest, AStaggerThatCutsABlowShortHandsControlBackWhenItEnds) {
    tap(Key::J);
    frame();
    ASSERT_EQ(currentState(), "atk1");
    ASSERT_FALSE(hero().canControl) << "the blow's first frame takes control";
    hero().TakeDamage(&target().gameObject(), 1, false);
    EXPECT_TRUE(runUntilState("damage", 5));
    EXPECT_TRUE(runUntilState("idle", 60));
    EXPECT_TRUE(hero().canControl);
    EXPECT_TRUE(hero().canDriction);
    EXPECT_EQ(hero().animator()->getInteger("atk"), 0);
}

} // namespace
