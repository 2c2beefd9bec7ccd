/*
 * Hits a hero and a boss in a loaded test scene and checks what a fighter does in answer: stagger,
 * throw, bounce, landing, getting up and dying, then drawing order and arena limits. A test calls
 * TakeDamage or TakeBigDamage, the damage events land in two lists, and frames are stepped until
 * the state to be checked is reached. Checks made before the first step cover what the call itself
 * sets; those after it need the animator, physics or timers. The fighters share the registry,
 * camera, map and match manager through `share` handles, and the last test checks that these empty
 * when their world shuts down.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/MyShadow.h"
#include "game/match/GameManager.h"
#include "game/presentation/MainCamera.h"
#include "game/presentation/Map.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

namespace {

// Base of the plain and the parameterised fighter tests. The scene owns both fighters, so the
// pointers hold only while it is loaded. `plain` and `heavy` keep the value of each event the hero
// raises, in order, which lets a test tell a refused reaction from an event that was not raised.
class ActorTest : public GameFixture {
protected:
    void SetUp() override {
        loadScene();
        tw.step(); // start hooks
        hero = &actor("Hero");
        boss = &actor("Boss");
        hero->OnTakeDamage.add([this](int v) { plain.push_back(v); });
        hero->OnTakeBigDamage.add([this](int v) { heavy.push_back(v); });
    }
    Vec2 velocity(Actor& a) { return a._rigidbody2D->velocity(); }

    Actor* hero = nullptr;
    Actor* boss = nullptr;
    std::vector<int> plain, heavy;
};

TEST_F(ActorTest, FightersRegisterOnCreationIntoTheirLists) {
    auto& reg = *CharacterHelper::share;
    ASSERT_EQ(reg.charaterList.size(), 2u);
    ASSERT_EQ(reg.heroList.size(), 1u);
    ASSERT_EQ(reg.bossList.size(), 1u);
    EXPECT_EQ(reg.heroList[0].get(), hero);
    EXPECT_EQ(reg.bossList[0].get(), boss);
    reg.AddCharacter(hero); // twice: listed once
    EXPECT_EQ(reg.charaterList.size(), 2u);
    EXPECT_EQ(hero->transform().position(), Vec3(0, -1, 0)) << "placed at startPos";
}

// The boss stands to the hero's right, so the push is towards negative x. Facing, speed and camera
// shake are read straight after the call, while the animation state needs one step. The 0.25 s run
// goes just past the 0.2 s the push lasts.
TEST_F(ActorTest, PlainHitPushesAwayFromTheAttackerStaggersAndStopsAfterAFifthOfASecond) {
    hero->TakeDamage(&boss->gameObject(), 7, false);
    EXPECT_EQ(plain, std::vector<int>{7});
    EXPECT_TRUE(heavy.empty());
    EXPECT_EQ(hero->driction, ActorDriction::Right) << "faces the boss on its right";
    EXPECT_EQ(velocity(*hero), Vec2(-4, 0)) << "pushed back, away from the attacker";
    EXPECT_TRUE(MainCamera::share->isShakeZoom);
    tw.step();
    EXPECT_EQ(hero->_animator->currentStateName(), "damage");
    tw.run(0.25f);
    EXPECT_EQ(velocity(*hero), Vec2(0, 0));
}

// Invincibility blocks the push and the camera shake but not the event. Passing true as the third
// argument ends invincibility first, so the same hit then pushes at full speed.
TEST_F(ActorTest, InvincibleFighterLosesHpButDoesNotReactUnlessTheHitBreaksIt) {
    hero->isInvicible = true;
    hero->TakeDamage(&boss->gameObject(), 5, false);
    EXPECT_EQ(plain, std::vector<int>{5}) << "the handlers still run";
    EXPECT_EQ(velocity(*hero), Vec2(0, 0));
    EXPECT_FALSE(MainCamera::share->isShakeZoom);
    EXPECT_TRUE(hero->isInvicible);

    hero->TakeDamage(&boss->gameObject(), 5, true);
    EXPECT_FALSE(hero->isInvicible);
    EXPECT_EQ(velocity(*hero), Vec2(-4, 0));
}

// Each call still raises its event once, so a handler that takes off HP runs even when the
// reaction is refused. Only the throw and the loss of control are held back.
TEST_F(ActorTest, CannotDamageRefusesPlainAndHeavyReactionsOfTheLiving) {
    hero->canDamage = false;
    hero->TakeDamage(&boss->gameObject(), 3, false);
    hero->TakeBigDamage(&boss->gameObject(), 3, false);
    EXPECT_EQ(plain.size(), 1u);
    EXPECT_EQ(heavy.size(), 1u);
    EXPECT_EQ(hero->flyState, Actor::FlyState::End);
    EXPECT_TRUE(hero->canControl);
}

// `alreadyThrown` is the fighter's state before the hit; the four floats are the throw values
// expected after it.
struct ThrowCase {
    Actor::ActorType type;
    bool alreadyThrown;
    float h, v, gravity, maxHeight;
};

class ThrowValuesTest : public ActorTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowValuesTest, HeavyHitThrowsWithTheValuesOfItsKind) {
    auto c = GetParam();
    // Kind and thrown state must be set before the hit, because the call picks the values at once.
    // No frame is stepped, so the checks see them before any movement changes them.
    hero->actorType = c.type;
    hero->isBigDamage = c.alreadyThrown;
    hero->TakeBigDamage(&boss->gameObject(), 9, false);
    EXPECT_EQ(heavy, std::vector<int>{9});
    EXPECT_FLOAT_EQ(hero->h, c.h);
    EXPECT_FLOAT_EQ(hero->v, c.v);
    EXPECT_FLOAT_EQ(hero->gravity, c.gravity);
    EXPECT_FLOAT_EQ(hero->maxHeight, c.maxHeight);
    EXPECT_TRUE(hero->isBigDamage);
    EXPECT_FALSE(hero->canControl);
    EXPECT_EQ(hero->flyState, Actor::FlyState::Fly);
}

// Only a human gets stronger values when hit again in a throw: the start speed goes from 5.5 to 8
// and the height from 1.2 to 1.5. A monster keeps the same four values.
INSTANTIATE_TEST_SUITE_P(Kinds, ThrowValuesTest,
                         ::testing::Values(ThrowCase{Actor::ActorType::Monster, false, 2, 3.5f, 1.5f, 0.5f},
                                           ThrowCase{Actor::ActorType::Monster, true, 2, 3.5f, 1.5f, 0.5f},
                                           ThrowCase{Actor::ActorType::Human, false, 2, 5.5f, 3.5f, 1.2f},
                                           ThrowCase{Actor::ActorType::Human, true, 2.2f, 8, 2.5f, 1.5f}));

TEST_F(ActorTest, PlainHitDuringAThrowBecomesAHeavyOneWithTheSecondThrowValues) {
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    tw.step(5);
    // The hero is still in its first throw after five steps, so this plain hit is passed on as a
    // heavy one. A speed of 8 is the human's second-throw value, which shows that the repeat was
    // recognised.
    hero->TakeDamage(&boss->gameObject(), 2, false);
    EXPECT_EQ(plain.size(), 0u) << "OnTakeDamage is not raised";
    EXPECT_EQ(heavy, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(hero->v, 8);
}

TEST_F(ActorTest, KillingPlainHitRaisesBothEventsThrowsAndEndsTheBout) {
    // Death is set from inside the damage event, as a handler taking the last HP would do.
    // TakeDamage therefore has to look at isDead after its handlers: it then raises the heavy
    // event with the same 50, drops invincibility without the breaking flag, and reports the loss.
    hero->OnTakeDamage.add([this](int) { hero->isDead = true; });
    std::vector<GameResult> results;
    GameManager::share->EventGameResult.add([&](GameResult r) { results.push_back(r); });
    hero->isInvicible = true;
    hero->TakeDamage(&boss->gameObject(), 50, false);
    EXPECT_EQ(plain, std::vector<int>{50});
    EXPECT_EQ(heavy, std::vector<int>{50});
    EXPECT_FALSE(hero->isInvicible);
    EXPECT_EQ(hero->flyState, Actor::FlyState::Fly);
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
}

// Runs frames until the predicate holds (at most `seconds` of game time); returns whether it did.
template <class F> bool runUntil(testing_support::TestWorld& tw, F done, float seconds = 10) {
    // The predicate is asked before each step and once more after the last, so the default 10
    // seconds gives up to 600 steps and 601 calls. Callers rely on this to sample values every
    // frame inside the predicate.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done())
            return true;
        tw.step();
    }
    return done();
}

TEST_F(ActorTest, FullThrowRisesFallsBouncesLandsOnItsGroundLineAndGetsUpWithABlink) {
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    // Both start below any height the hero reaches, so the first sample replaces them. _fallCount
    // sorts the samples: 0 is the first flight, 1 the bounce, 2 lying down. With the ground line
    // at -1 and a height of 1.2, the first top must reach at least 0.2.
    float top = -10, bounceTop = -10;
    bool bounced = false;
    ASSERT_TRUE(runUntil(tw, [&] {
        float y = hero->transform().position().y;
        if (hero->_fallCount == 0)
            top = std::max(top, y);
        else if (hero->_fallCount == 1) {
            bounced = true;
            bounceTop = std::max(bounceTop, y);
        }
        EXPECT_LE(std::fabs(hero->myShadow->transform().position().y - (-1 + 0.02f)), 1e-4f)
            << "the shadow stays on the ground line";
        return hero->flyState == Actor::FlyState::End;
    }));
    EXPECT_TRUE(bounced);
    EXPECT_GE(top, -1 + 1.2f);
    EXPECT_GE(bounceTop, -1 + 0.36f);
    EXPECT_LT(bounceTop, top);
    EXPECT_FLOAT_EQ(hero->transform().position().y, -1) << "lands exactly on its ground line";
    EXPECT_EQ(hero->_fallCount, 2);
    EXPECT_LT(hero->transform().position().x, 0) << "thrown back, away from the boss";
    EXPECT_FLOAT_EQ(hero->_rigidbody2D->gravityScale(), 0);
    EXPECT_EQ(hero->_animator->getInteger("fallCount"), 2);
    // Getting up: control back, a 2.4 s blink of invincibility.
    EXPECT_TRUE(hero->canControl);
    EXPECT_FALSE(hero->isBigDamage);
    EXPECT_TRUE(hero->isInvicible);
    EXPECT_EQ(hero->_animator->getInteger("skill"), 0);
    // The three runs close in on the 2.4 s blink: at 1.0 s the colour is changed, at 2.3 s the
    // hero is still invincible, and at 2.5 s both are back to normal.
    tw.run(1.0f);
    EXPECT_NE(hero->_spriteRenderer->color, engine::Color::white()) << "blinking";
    tw.run(1.3f);
    EXPECT_TRUE(hero->isInvicible);
    tw.run(0.2f);
    EXPECT_FALSE(hero->isInvicible);
    EXPECT_EQ(hero->_spriteRenderer->color, engine::Color::white());
}

TEST_F(ActorTest, SecondHitDuringTheFallKeepsTheFirstGroundLine) {
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    ASSERT_TRUE(
        runUntil(tw, [&] { return hero->_fallCount == 1 && hero->flyState == Actor::FlyState::Fall; }));
    // The hero is in the air on its way down from the bounce. Taking its current height as the new
    // ground line would make it land above the floor, so the -1 of the first hit must stay while
    // the fall count starts over.
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    EXPECT_EQ(hero->_fallCount, 0);
    EXPECT_FLOAT_EQ(hero->orignalPos.y, -1);
    ASSERT_TRUE(runUntil(tw, [&] { return hero->flyState == Actor::FlyState::End; }));
    EXPECT_FLOAT_EQ(hero->transform().position().y, -1);
}

TEST_F(ActorTest, FighterThatNeverEntersAKnockBackStateHangsStill) {
    hero->_animator->setEnabled(false); // stays in idle: no "bigDamage" tag
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    tw.run(0.5f);
    // The hit itself sets the fly state, but height changes only once the animator is in a
    // knock-back state.
    EXPECT_EQ(hero->flyState, Actor::FlyState::Fly);
    EXPECT_FLOAT_EQ(hero->transform().position().y, -1);
}

TEST_F(ActorTest, KillingThrowSlowsTimeAndBlacksOutTheArenaOnceAndTheDeadStayDown) {
    // The hero is dead before the throw, which is what brings on the slow motion and the blackout.
    // Frames are counted in real time: 0.2 s of game time at a scale of 0.2 takes 1 s, or 60
    // frames, with five allowed either way.
    hero->isDead = true;
    int slowFrames = 0, blackFrames = 0;
    hero->TakeBigDamage(&boss->gameObject(), 1, false);
    ASSERT_TRUE(runUntil(tw, [&] {
        if (tw->time().timeScale() < 1)
            ++slowFrames;
        if (Map::share->isChange)
            ++blackFrames;
        return hero->_fallCount == 2;
    }));
    EXPECT_GE(slowFrames, 55);
    EXPECT_LE(slowFrames, 65) << "0.2 s of game time at 0.2 is one real second";
    EXPECT_GT(blackFrames, 0);
    tw.run(1.0f);
    EXPECT_FALSE(Map::share->isChange) << "the blackout lasts its second, once";
    EXPECT_EQ(tw->time().timeScale(), 1.0f);
    EXPECT_EQ(hero->flyState, Actor::FlyState::End);
    EXPECT_TRUE(hero->isBigDamage) << "a dead fighter stays lying";
    EXPECT_FALSE(hero->canControl);
    EXPECT_FALSE(hero->isInvicible);
}

struct OrderCase {
    Vec3 hero, boss;
    bool bossThrown;
    int heroOrder, bossOrder;
};

class DepthOrderTest : public ActorTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DepthOrderTest, TheNearerOfTwoCloseFightersIsDrawnInFront) {
    auto c = GetParam();
    // Starting from 0 shows whether the frame assigned an order at all: 0 afterwards means the
    // fighter found no neighbour to compare with.
    hero->_spriteRenderer->sortingOrder = 0;
    boss->_spriteRenderer->sortingOrder = 0;
    boss->isBigDamage = c.bossThrown;
    hero->transform().setPosition(c.hero);
    boss->transform().setPosition(c.boss);
    boss->flyState = c.bossThrown ? Actor::FlyState::Fly : Actor::FlyState::End;
    tw.step();
    EXPECT_EQ(hero->_spriteRenderer->sortingOrder, c.heroOrder);
    EXPECT_EQ(boss->_spriteRenderer->sortingOrder, c.bossOrder);
}

// A lower y is nearer to the viewer and gets 2, the farther one 1. In the last row the hero is
// nearer, yet it stays at 0 because its neighbour is in a throw, while the boss still gets 1.
INSTANTIATE_TEST_SUITE_P(
    Distances, DepthOrderTest,
    ::testing::Values(OrderCase{{0, -1.5f, 0}, {1.19f, -1.5f + 0.0f, 0}, false, 1, 1}, // same depth: both 1
                      OrderCase{{0, -1.6f, 0}, {1.0f, -1.0f, 0}, false, 2, 1},         // hero nearer
                      OrderCase{{0, -1.0f, 0}, {0.5f, -1.6f, 0}, false, 1, 2},         // boss nearer
                      OrderCase{{0, -1.6f, 0}, {1.3f, -1.0f, 0}, false, 0, 0},         // 1.2 or more apart
                      OrderCase{{0, -1.6f, 0}, {0.5f, -1.0f, 0}, true, 0, 1}));        // a thrown neighbour

struct LimitCase {
    Vec3 at;
    bool grounded;
    Vec3 expected;
};

class PositionLimitTest : public ActorTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PositionLimitTest, FightersStayInsideTheArenaAndGroundedOnesInsideTheBand) {
    auto c = GetParam();
    // Keeps the boss well away from the positions tried below.
    boss->transform().setPosition({6, -1.5f, 0});
    hero->flyState = c.grounded ? Actor::FlyState::End : Actor::FlyState::Fly;
    hero->orignalPos = {0, -5}; // far below: the rise is not over, nothing lands
    hero->maxHeight = 100;
    hero->transform().setPosition(c.at);
    hero->update(); // one frame tick, without physics moving it
    Vec3 p = hero->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_EQ(p.z, c.expected.z);
}

// The edges work out as 0.5 - 4.265 = -3.765 and 4.265 + 8.53 = 12.795, so a fighter put at x = -9
// or x = 20 is brought back to these.
constexpr float kLeft = 0.5f - 8.53f * 0.5f;
constexpr float kRight = 8.53f * 0.5f + 8.53f;

// The band for grounded fighters runs from y = -2.1 to y = -0.5. A height of 0.3 is pulled down to
// -0.5 on the ground but kept during a throw.
INSTANTIATE_TEST_SUITE_P(
    Limits, PositionLimitTest,
    ::testing::Values(LimitCase{{-9, -1, 3}, true, {kLeft, -1, 0}},        // left edge, z reset
                      LimitCase{{20, -1, 0}, true, {kRight, -1, 0}},       // right edge
                      LimitCase{{1, 0.3f, 0}, true, {1, -0.5f, 0}},        // above the band
                      LimitCase{{1, -3, 0}, true, {1, -2.1f, 0}},          // below the band
                      LimitCase{{1, 0.3f, 0}, false, {1, 0.3f, 0}},        // in the air: no band
                      LimitCase{{-9, 0.3f, 0}, false, {kLeft, 0.3f, 0}})); // in the air: still the edges

TEST_F(ActorTest, MissingRegistryIsLoggedAndTheFighterStillWorks) {
    // Emptying the handle before the prefab is created makes registration fail. The message is
    // expected before any step, so it comes from creation, and the three steps then run all
    // fighters without a registry.
    CharacterHelper::share.reset();
    auto t = tw->resources().load<engine::Template>("Prefabs/fighter");
    ASSERT_TRUE(t);
    engine::GameObject* lone = t->instantiate(tw.world());
    ASSERT_TRUE(lone);
    EXPECT_TRUE(tw.logged("扑街啊"));
    tw.step(3);
}

} // namespace

namespace {

TEST(SharedInstancesTest, LetGoWithTheirScene) {
    {
        // A local fixture lets the test decide when the world dies. GoogleTest does not run it, so
        // run() does the setup itself, and the empty TestBody is there only because the base class
        // declares it pure virtual.
        struct Fight : GameFixture {
            void TestBody() override {}
            void run() {
                loadScene();
                tw.step();
                // Without this check the empty handles at the end would prove nothing, as they
                // might not have been set at all.
                EXPECT_TRUE(CharacterHelper::share && Map::share && MainCamera::share && GameManager::share);
                tw->shutdown();
            }
        } fight;
        fight.run();
    }
    // The world that issued them is gone: the handles must not point into it.
    EXPECT_FALSE(CharacterHelper::share);
    EXPECT_FALSE(Map::share);
    EXPECT_FALSE(MainCamera::share);
    EXPECT_FALSE(GameManager::share);
}

} // namespace
