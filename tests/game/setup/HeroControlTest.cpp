// Walking the hero: joystick or keyboard, dead zones, facing, running only in "run" states, the game
// state and control gates, the band's limits, and the damage handlers with the test keys.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/HeroSound.h"
#include "tests/game/setup/HeroFixture.h"

using namespace hero_testing;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;
using engine::Vec3;
using Type = engine::InputEvent::Type;

namespace {

// The test joystick sits at (160, 160) with a zone radius of 100 pixels.
constexpr Vec2 kStick{160, 160};

class HeroControlTest : public HeroFixture {
protected:
    void SetUp() override { load(); }
    // Holds the joystick at `axis` (a finger), for `count` frames.
    void holdStick(Vec2 axis, int count) {
        Vec2 at{kStick.x + axis.x * 100, kStick.y + axis.y * 100};
        frame({pointer(Type::PointerDown, 1, kStick)});
        frame({pointer(Type::PointerMove, 1, at)});
        frames(count);
    }
    bool running() { return hero().animator()->getBool("run"); }
    Vec3 pos() { return hero().transform().position(); }
};

TEST_F(HeroControlTest, TheStickSetsRunFacingAndFixedSpeeds) {
    struct Case {
        Vec2 axis;
        bool run;
        game::ActorDriction facing;
        float vx, vy; // units a second once running
    };
    const Case cases[] = {
        {{0.3f, 0.6f}, true, game::ActorDriction::Right, 3.5f, 2.0f},
        {{0.0f, 0.8f}, true, game::ActorDriction::Left, 0.0f, 2.0f}, // no horizontal input faces Left
        {{-0.9f, 0.0f}, true, game::ActorDriction::Left, -3.5f, 0.0f},
        {{0.95f, -0.3f}, true, game::ActorDriction::Right, 3.5f, 0.0f}, // depth inside its dead zone
        {{0.08f, 0.0f}, false, game::ActorDriction::Right, 0.0f, 0.0f}, // inside both: facing kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis.x << ", " << c.axis.y);
        hero().transform().setPosition({-2, -2.0f, 0});
        hero().SetDriction(game::ActorDriction::Right);
        holdStick(c.axis, 3); // long enough for the animator to enter "run"
        EXPECT_EQ(running(), c.run);
        EXPECT_EQ(hero().driction, c.facing);
        Vec3 before = pos();
        frames(30);
        EXPECT_NEAR(pos().x - before.x, c.vx * 0.5f, 0.03f);
        EXPECT_NEAR(pos().y - before.y, c.vy * 0.5f, 0.03f);
        frame({pointer(Type::PointerUp, 1, kStick)});
        frames(10);
    }
}

TEST_F(HeroControlTest, AnUntouchedStickHandsOverToTheKeyboard) {
    Vec3 start = pos();
    frame({key(Type::KeyDown, Key::Left)});
    frames(40);
    EXPECT_TRUE(running());
    EXPECT_EQ(hero().driction, game::ActorDriction::Left);
    EXPECT_LT(pos().x, start.x - 0.5f);
    // A finger on the stick wins over the held key.
    Vec3 mid = pos();
    holdStick({1, 0}, 30);
    EXPECT_EQ(hero().driction, game::ActorDriction::Right);
    EXPECT_GT(pos().x, mid.x);
    frame({pointer(Type::PointerUp, 1, kStick), key(Type::KeyUp, Key::Left)});
    frames(40);
    EXPECT_FALSE(running()) << "keys released and the stick let go";
}

TEST_F(HeroControlTest, NoWalkingOutsideABoutOrWithoutControl) {
    struct Case {
        const char* what;
        game::GameState state;
        bool canControl;
    };
    for (const Case& c : {Case{"ready-go", game::GameState::Pause, true},
                          Case{"after the result", game::GameState::GameResult, true},
                          Case{"control switched off", game::GameState::Game, false}}) {
        SCOPED_TRACE(c.what);
        game::GameSetting::gameState = c.state;
        hero().canControl = c.canControl;
        Vec3 before = pos();
        holdStick({1, 1}, 30);
        EXPECT_FALSE(running());
        EXPECT_EQ(pos().x, before.x);
        frame({pointer(Type::PointerUp, 1, kStick)});
    }
}

TEST_F(HeroControlTest, TheHeroWalksOnlyOnceTheRunStateShows) {
    Vec3 before = pos();
    frame({pointer(Type::PointerDown, 1, kStick)});
    frame({pointer(Type::PointerMove, 1, {kStick.x + 100, kStick.y})});
    // "run" is set in the frame the input arrives and the animator enters the state at that frame's
    // end: that frame moves nothing, the next one does.
    EXPECT_TRUE(running());
    EXPECT_EQ(currentState(), "run");
    EXPECT_EQ(pos().x, before.x);
    frame();
    EXPECT_NEAR(pos().x - before.x, 3.5f / 60, 1e-4);
}

TEST_F(HeroControlTest, TheBandHoldsTheHeroInDepth) {
    holdStick({0, 1}, 120);
    EXPECT_NEAR(pos().y, game::GameSetting::UpPosY, 0.04f);
    frame({pointer(Type::PointerUp, 1, kStick)});
    holdStick({0, -1}, 150);
    EXPECT_NEAR(pos().y, game::GameSetting::BottomPosY, 0.04f);
}

TEST_F(HeroControlTest, FootstepsFollowTheRunOneAtATime) {
    engine::AudioSource& steps = *sound().audioSource3;
    EXPECT_FALSE(steps.isPlaying());
    holdStick({1, 0}, 5);
    EXPECT_TRUE(steps.isPlaying());
    EXPECT_FALSE(sound().audioSource1->isPlaying()) << "footsteps keep to their own source";
}

TEST_F(HeroControlTest, TestKeyRCostsFiftyAndTurnsTheHeroRight) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    hero().SetDriction(game::ActorDriction::Left);
    tap(Key::R);
    EXPECT_EQ(data().GetHP(), 450);
    EXPECT_EQ(text("Canvas/UI/BloodManager/HeroBlood/hp_text"), "450/500");
    EXPECT_EQ(hero().driction, game::ActorDriction::Right);
    EXPECT_TRUE(sound().audioSource1->isPlaying()) << "the hurt sound";
}

TEST_F(HeroControlTest, AnInvincibleHeroLosesHpToAHeavyBlowButIsNotThrown) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    hero().isInvicible = true;
    tap(Key::E);
    EXPECT_EQ(data().GetHP(), 499);
    EXPECT_FALSE(hero().isBigDamage);
    EXPECT_EQ(hero().flyState, game::Actor::FlyState::End);
    EXPECT_EQ(currentState(), "idle");
    hero().isInvicible = false;
    tap(Key::E);
    EXPECT_TRUE(hero().isBigDamage) << "without invincibility the same key throws";
}

TEST_F(HeroControlTest, AKillingPlainHitThrowsAndTheDeadNeverWalk) {
    data().CostHP(480); // 20 left
    hero().TakeDamage(&target().gameObject(), 50, false);
    EXPECT_TRUE(hero().isDead);
    EXPECT_EQ(data().GetHP(), 0);
    EXPECT_TRUE(hero().isBigDamage) << "a killing plain hit throws";
    frames(300);
    EXPECT_FALSE(hero().canControl) << "a dead hero never walks again";
}

} // namespace
