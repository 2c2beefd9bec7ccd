// The boss's decisions for known random draws (a copy of the world's seeded generator predicts
// them), its walks and the mended step that never passes its goal, running to supplies, and the
// states in which it decides nothing.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossHelper.h"
#include "game/opponents/SupplySource.h"
#include "tests/game/setup/BossFixture.h"

namespace {

using game::ActorDriction;
using game::Boss;
using game::BossState;
using testing_support::BossFixture;

// A field with one supply, as the match layer's supply spawner publishes it.
class OneSupply : public game::SupplySource {
public:
    // A handle and not a pointer, so that SuppliesNull turns true by itself when the supply is
    // destroyed.
    engine::Handle<engine::GameObject> supply;
    void awake() override { share = this; }
    // Clears the shared pointer only while it still names this object, so a source that has taken
    // its place is not unpublished.
    void onDestroy() override {
        if (share == this)
            share.reset();
    }
    bool SuppliesNull() override { return !supply; }
    engine::GameObject* GetFirstSupplies() override { return supply.get(); }
};

class BossAITest : public BossFixture {
protected:
    // The boss's choices are read from its animator: the number of the blow in "atk", the number
    // of the skill in "skill", and 0 where none was chosen.
    int param(const char* name) { return boss()._animator->getInteger(name); }
    bool moving() { return boss()._animator->getBool("move"); }
    // The next think of any length passes.
    void thinkNow() { boss().aiThankLastTime = -100; }
    // The hero's place comes first. The boss stands at x 0 unless told otherwise, so the hero's x
    // is then also the signed distance between them.
    void stage(float heroX, float heroY, float bossX = 0, float bossY = -1.3f) {
        place(boss(), bossX, bossY);
        place(hero(), heroX, heroY);
    }
    // Sets the flag as well as playing the state, so that the animator has no reason to leave it
    // again, and steps once so that the tag can be read. Walking calls made directly by a test
    // need this, as the boss moves only in states that allow it.
    void enterMoveState() {
        boss()._animator->setBool("move", true);
        boss()._animator->play("move");
        tw.step();
        ASSERT_TRUE(boss().IsCurrentAnimaTag("move"));
    }
};

TEST_F(BossAITest, InReachANormalBossAttacksFourTimesInFiveAndUsesASkillOtherwise) {
    int skills = 0;
    int attacks = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A new fight for each seed, so that cooldowns and spent MP from the last attack do not
        // decide this one.
        build(0);
        tw.step();
        // Seeded after the first step, so that draws made while the fight starts up do not shift
        // the sequence.
        tw->random().setSeed(seed);
        stage(-0.8f, -1.3f); // 0.8 in front: within dis_atk_min 1.1
        thinkNow();
        // A copy, so drawing from it leaves the world's generator where it was. It must be taken
        // after seeding and before the step, and it must draw in the same order as the boss does.
        engine::Random predict = tw->random();
        int expectedAtk = 0;
        int expectedSkill = 0;
        if (predict.range(0, 5) == 1) {
            predict.range(0, 1); // the skill drawn among one
            expectedSkill = 1;
            ++skills;
        } else {
            // The upper bound is left out of the draw, so with an atkCount of 3 this gives 0 to 3.
            // A 0 leaves the parameter as if there were no attack.
            expectedAtk = predict.range(0, boss().bossDate->atkCount + 1);
            ++attacks;
        }
        tw.step();
        EXPECT_EQ(param("atk"), expectedAtk);
        EXPECT_EQ(param("skill"), expectedSkill);
        if (expectedSkill) {
            EXPECT_EQ(boss().bossDate->MP, boss().bossDate->startMP - boss().bossDate->skillCostMP[0]);
        }
        EXPECT_EQ(boss().driction, ActorDriction::Left) << "turned to the hero before the attack";
    }
    // Makes sure that the twelve seeds reached both branches. Otherwise the test could pass
    // without ever seeing a skill or an attack.
    EXPECT_GT(skills, 0);
    EXPECT_GT(attacks, 0);
}

TEST_F(BossAITest, InReachTheThinkTimeGatesTheNextDecision) {
    build(0);
    tw.step();
    stage(-0.8f, -1.3f);
    // Both cooldowns running: each think decides, but nothing starts.
    boss().canAtk = false;
    boss().canSkill = false;
    thinkNow();
    tw.step();
    // The time of the last successful think serves as the witness: it stays the same while the
    // gate holds and moves on when the next decision is made.
    float thought = boss().aiThankLastTime;
    ASSERT_FLOAT_EQ(thought, static_cast<float>(tw->time().time()));
    // Stops 0.1 s short of the think time, and the 0.2 s run further down ends 0.1 s past it, so
    // the decision has to fall between the two.
    tw.run(boss().bossDate->thinkTime - 0.1f);
    EXPECT_EQ(boss().aiThankLastTime, thought);
    EXPECT_FALSE(moving()) << "waiting in reach means standing";
    tw.run(0.2f);
    EXPECT_GT(boss().aiThankLastTime, thought);
}

TEST_F(BossAITest, AtExactlyTheAttackDistanceTheBossWalksInstead) {
    build(0);
    tw.step();
    // The limit itself counts as out of reach: only a distance smaller than dis_atk_min lets the
    // boss attack. With the boss at 0 and the hero at -d, the difference is d without any
    // rounding.
    float d = boss().bossDate->dis_atk_min;
    stage(-d, -1.3f);
    ASSERT_FLOAT_EQ(std::fabs(hero().transform().position().x - boss().transform().position().x), d);
    thinkNow();
    tw.step();
    EXPECT_TRUE(moving());
    EXPECT_EQ(param("atk"), 0);
    EXPECT_EQ(param("skill"), 0);
}

TEST_F(BossAITest, OutOfReachTheBossTurnsAndWalksToTheHero) {
    build(0);
    tw.step();
    stage(3, -1.0f);
    tw.run(1.0f);
    engine::Vec3 p = boss().transform().position();
    EXPECT_EQ(boss().driction, ActorDriction::Right);
    EXPECT_GT(p.x, 1.0f);
    EXPECT_GT(p.y, -1.3f) << "and towards its depth";
}

TEST_F(BossAITest, WhileTheHeroFliesTheBossWandersNearWhereItStands) {
    build(0);
    tw.step();
    stage(3, -1.3f);
    hero().isBigDamage = true;
    for (int i = 0; i < 40; ++i) {
        tw.step();
        // MoveAtRandomPos clears isRandWalk on arrival, so the point is compared with the boss's
        // place only between walks. The 0.5 is the furthest it may lie away on each axis.
        if (!boss().isRandWalk) {
            EXPECT_NEAR(boss().randomPos.x, boss().transform().position().x, 0.5f + 1e-4);
            EXPECT_NEAR(boss().randomPos.y, boss().transform().position().y, 0.5f + 1e-4);
        }
    }
    EXPECT_LT(boss().transform().position().x, 1.0f) << "it does not chase a flying hero";
}

TEST_F(BossAITest, ASuccessfulLongThinkMakesTheShortOneFailInTheSameTick) {
    build(0);
    tw.step();
    stage(3, -1.3f);
    hero().isBigDamage = true;
    boss().isRandWalk = false;
    // Both thinks share one time stamp. With the last one put at -100 the 1 s think succeeds and
    // stamps the present time, so the 0.1 s think that follows in the same tick finds no time gone
    // by.
    thinkNow();
    tw.step();
    EXPECT_FALSE(moving()) << "the 0.1 s think of the walk failed right after the 1 s one";
    EXPECT_FLOAT_EQ(boss().aiThankLastTime, static_cast<float>(tw->time().time()));
}

TEST_F(BossAITest, ARunningAwayBossWandersBesideTheHeroWhileNoSupplyExists) {
    build(0);
    tw.step();
    // The state is brought about by real damage and not set by hand, so whatever comes with the
    // change comes too, such as the higher speed checked at the end.
    boss().CostHP(560);
    ASSERT_EQ(boss().bossState, BossState::RunAway);
    stage(-1.0f, -1.3f, 2.0f);
    for (int i = 0; i < 120; ++i) {
        tw.step();
        if (!boss().isRandWalk) {
            // Without a camera the hero's x is the centre: the point is 3 to the right of the hero.
            engine::Vec2 c{hero().transform().position().x + 3, hero().transform().position().y};
            // With the hero at -1 the centre is x = 2, so the drawn point may lie anywhere from -4
            // to 8. Its height has to stay between the arena's two bounds.
            EXPECT_LE(std::fabs(boss().randomPos.x - c.x), 6.0f + 1e-4);
            EXPECT_GE(boss().randomPos.y, game::GameSetting::BottomPosY);
            EXPECT_LE(boss().randomPos.y, game::GameSetting::UpPosY);
        }
    }
    // Measured against startSpeed after 120 frames: the rise has to be added once, not again on
    // each frame or think.
    EXPECT_FLOAT_EQ(boss().moveSpeed_h, boss().startSpeed.x + 0.5f);
    EXPECT_FLOAT_EQ(boss().moveSpeed_v, boss().startSpeed.y + 0.2f);
    EXPECT_TRUE(tw.errors().empty());
}

TEST_F(BossAITest, ARunningAwayBossHeadsStraightForTheOldestSupply) {
    build(0);
    // The type is made known to the world before the component is added. The source then publishes
    // itself on waking, which is how the boss comes to find it.
    tw->types().add<OneSupply>("OneSupply");
    engine::GameObject& field = tw->createObject("Supplies");
    OneSupply& supplies = field.addComponent<OneSupply>();
    engine::GameObject& supply = tw->createObject("supply");
    supply.transform().setPosition({-2.5f, -1.8f, 0});
    supplies.supply = &supply;
    tw.step();
    boss().CostHP(560);
    // Hero and supply lie on opposite sides of the boss, so the way it faces tells which of them
    // it is heading for.
    stage(3, -1.3f, 0);
    tw.step(10, 1.0f / 30);
    EXPECT_EQ(boss().driction, ActorDriction::Left) << "turned to the supply, away from the hero";
    // Gives the boss at most 300 frames of 1/30 s, which is 10 s, so a walk that never arrives
    // fails the checks below and does not hang the test.
    for (int i = 0;
         i < 300 && engine::Vec2::distance({boss().transform().position().x, boss().transform().position().y},
                                           {-2.5f, -1.8f}) > 1e-4f;
         ++i)
        tw.step(1, 1.0f / 30);
    engine::Vec3 p = boss().transform().position();
    EXPECT_FLOAT_EQ(p.x, -2.5f) << "arrives on the supply instead of swinging round it";
    EXPECT_FLOAT_EQ(p.y, -1.8f);
}

TEST_F(BossAITest, AStepNeverPassesItsGoal) {
    build(0);
    tw.step();
    enterMoveState();
    boss().moveSpeed_h = 4.0f; // the run-away speed of a 3.5 boss
    place(boss(), 0, -1.3f);
    // This frame also fixes the time step for the direct calls that follow: 4.0 / 30 is about
    // 0.133. The boss is placed again afterwards because the frame itself may have moved it.
    tw.step(1, 1.0f / 30); // a 30 fps frame: a step of 0.13, longer than the 0.05 arrival distance
    place(boss(), 0, -1.3f);
    // The goal is 0.08 away and a full step is 0.133, so without a limit the boss would land
    // beyond it.
    boss().MoveToPostion({0.08f, -1.3f, 0});
    EXPECT_FLOAT_EQ(boss().transform().position().x, 0.08f);

    // The walk that used to swing round its goal for ever now arrives and ends.
    place(boss(), 0, -1.3f);
    boss().isRandWalk = true;
    boss().randomPos = {0.2f, -1.3f};
    int calls = 0;
    // From 0 the walk reaches about 0.133 and then the goal at 0.2, which leaves one call of the
    // three to notice the arrival. The cap of 10 ends the loop if it never does.
    while (boss().isRandWalk && calls < 10) {
        boss().MoveAtRandomPos(1.0f);
        ++calls;
    }
    EXPECT_FALSE(boss().isRandWalk);
    EXPECT_LE(calls, 3);
    EXPECT_FLOAT_EQ(boss().transform().position().x, 0.2f);
}

TEST_F(BossAITest, AWalkWaitsWhileTheBossCannotMove) {
    build(0);
    tw.step();
    // An example of a state that forbids walking: the call must leave the boss where it is and not
    // queue a move.
    boss()._animator->play("lying");
    tw.step();
    place(boss(), 0, -1.3f);
    boss().MoveToPostion({2, -1.3f, 0});
    EXPECT_FLOAT_EQ(boss().transform().position().x, 0);
}

TEST_F(BossAITest, AnAngryBossUsesSkillsOrKeepsWalkingButNeverPlainAttacks) {
    int skills = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        build(0);
        tw.step();
        boss().CostHP(300);
        ASSERT_EQ(boss().bossState, BossState::Angly);
        boss().canSkill = false; // an angry boss ignores the skill cooldown
        tw->random().setSeed(seed);
        stage(-2.0f, -1.3f); // within dis_atk 3.0, far beyond dis_atk_min
        // Cleared so that a walk begun before the think cannot be mistaken for the decision tested
        // here.
        boss()._animator->setBool("move", false);
        thinkNow();
        engine::Random predict = tw->random();
        // A single draw decides: 1 out of 0 to 4 means the skill, anything else means walking on.
        // The cooldown was switched off for use above, yet the skill must start all the same.
        bool skill = predict.range(0, 5) == 1;
        skills += skill;
        tw.step();
        EXPECT_EQ(param("atk"), 0);
        EXPECT_EQ(param("skill"), skill ? 1 : 0);
        EXPECT_EQ(moving(), !skill);
    }
    EXPECT_GT(skills, 0);
}

TEST_F(BossAITest, NothingIsDecidedOutsideTheBoutButKeyTStillTriesASkill) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    build(0);
    tw.step();
    stage(-0.8f, -1.3f);
    thinkNow();
    // The hero is in reach and a think is due, so the pause is the only thing that holds the boss
    // back.
    game::GameSetting::gameState = game::GameState::Pause;
    engine::Vec3 before = boss().transform().position();
    tw.run(1.0f);
    EXPECT_EQ(param("atk"), 0);
    EXPECT_EQ(boss().transform().position().x, before.x);
    // The key event goes in after the frame has begun and before it is run, so that the boss sees
    // it as pressed in that very frame.
    tw->beginFrame();
    engine::InputEvent t;
    t.type = engine::InputEvent::Type::KeyDown;
    t.key = engine::Key::T;
    tw->input().handle(t);
    tw->frame(1.0f / 60);
    EXPECT_EQ(param("skill"), 1);
}

TEST_F(BossAITest, ADeadHeroLeavesTheBossStanding) {
    build(0);
    tw.step();
    stage(3, -1.3f);
    tw.run(0.5f);
    ASSERT_TRUE(moving());
    hero().isDead = true;
    // One frame is enough: the walk has to stop at once and not at the next think.
    tw.step();
    EXPECT_FALSE(moving());
}

TEST_F(BossAITest, ThinData) {
    // No skill in the row: key T and the AI's skill draws skip with one warning.
    build(0);
    tw.step();
    boss().bossDate->skillCount = 0;
    boss().bossDate->skillCostMP.clear();
    boss().bossDate->skillPoint.clear();
    tw.clearLog();
    boss().SetSkill();
    // The second call is there to show that the warning is given once and not on each attempt.
    boss().SetSkill();
    EXPECT_EQ(tw.warnings().size(), 1u);
    EXPECT_EQ(param("skill"), 0);

    // A boss without its record logs "bossData is null" once and decides nothing.
    build(0);
    tw.step();
    auto prefab = tw->resources().load<engine::Template>("Prefabs/Boss/2001");
    ASSERT_TRUE(prefab);
    tw.clearLog();
    // Instantiated straight from its template, so nobody hands this boss its record.
    engine::GameObject* lone = prefab->instantiate(tw.world());
    Boss* stray = lone->getComponent<Boss>();
    // Many frames pass without a record, and the count below still has to be exactly one.
    tw.run(1.0f);
    EXPECT_FALSE(stray->bossDate);
    int nulls = 0;
    for (auto& w : tw.warnings())
        nulls += w.find("bossData is null") != std::string::npos;
    EXPECT_EQ(nulls, 1);
    EXPECT_TRUE(tw.errors().empty());
}

} // namespace
