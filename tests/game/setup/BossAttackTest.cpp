// The boss's blows: the reach test's bounds, facing and flying targets; a spark for every hit; each
// boss's skill effect and its collider tag; the per-boss reach overrides; thin skill data.

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossAttack_2001.h"
#include "game/opponents/BossAttack_2002.h"
#include "game/opponents/BossAttack_2003.h"
#include "game/opponents/BossAttack_2004.h"
#include "game/opponents/BossAttack_2005.h"
#include "game/opponents/BossAttack_2006.h"
#include "game/opponents/SkillEffect.h"
#include "tests/game/setup/BossFixture.h"

namespace {

using game::ActorDriction;
using testing_support::BossFixture;

class BossAttackTest : public BossFixture {
protected:
    // Counts the hero's hits (plain and heavy) from here on.
    void countHits() {
        hero().OnTakeDamage.add([this](int v) {
            ++plain;
            damage += v;
        });
        hero().OnTakeBigDamage.add([this](int v) {
            ++heavy;
            damage += v;
        });
    }
    void face(ActorDriction d) {
        boss().canDriction = true;
        boss().SetDriction(d);
    }
    // Puts the boss at the origin, the hero at (x, y) on the ground, no reactions in the way.
    void stage(float x, float y) {
        place(boss(), 0, 0);
        place(hero(), x, y);
        hero().isBigDamage = false;
        hero().isInvicible = false;
    }
    void forEachObject(const std::function<void(engine::GameObject&)>& f) {
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
            f(o);
            for (auto& c : o.children())
                walk(*c);
        };
        for (auto& r : tw->scene().roots())
            walk(*r);
    }
    std::vector<engine::GameObject*> activeNamed(const std::string& fragment) {
        std::vector<engine::GameObject*> out;
        forEachObject([&](engine::GameObject& o) {
            if (o.activeInHierarchy() && o.name().find(fragment) != std::string::npos)
                out.push_back(&o);
        });
        return out;
    }
    int plain = 0;
    int heavy = 0;
    int damage = 0;
};

struct ReachCase {
    const char* what;
    float dx; // hero x as a multiple of the reach (1 = the bound), or an offset in units below
    float x;  // hero x offset added, in units
    float dy; // hero y as a multiple of the depth reach
    ActorDriction facing;
    bool useDriction;
    bool hit;
};

TEST_F(BossAttackTest, TheReachTestHasInclusiveBoundsAndForgivesHalfAUnitBehind) {
    const ReachCase cases[] = {
        {"at the reach", 1, 0, 0, ActorDriction::Right, true, true},
        {"past the reach", 1, 0.01f, 0, ActorDriction::Right, true, false},
        {"at the depth reach", 0, 0.2f, 1, ActorDriction::Right, true, true},
        {"past the depth reach", 0, 0.2f, 1.05f, ActorDriction::Right, true, false},
        {"0.4 behind, facing right", 0, -0.4f, 0, ActorDriction::Right, true, true},
        {"0.5 behind, facing right", 0, -0.5f, 0, ActorDriction::Right, true, false},
        {"0.4 behind, facing left", 0, 0.4f, 0, ActorDriction::Left, true, true},
        {"0.5 behind, facing left", 0, 0.5f, 0, ActorDriction::Left, true, false},
        {"behind without the facing check", 0, -1.0f, 0, ActorDriction::Right, false, true},
    };
    build(0);
    tw.step();
    countHits();
    game::BossAttack& a = attack();
    const game::BossData& d = *boss().bossDate;
    float reach = d.dis_atk_min + a.atk_dis_offset;
    float depth = d.dis_atk_min_y + a.atk_dis_offset_y;
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        stage(c.dx * reach + c.x, c.dy * depth);
        face(c.facing);
        plain = 0;
        a.OnMakeAtk(false, 7, c.useDriction);
        EXPECT_EQ(plain, c.hit ? 1 : 0);
    }
}

TEST_F(BossAttackTest, AFallenHeroIsNotStruckAgain) {
    build(0);
    tw.step();
    countHits();
    stage(0.8f, 0);
    face(ActorDriction::Right);
    hero().isDead = true;
    attack().MakeBigAttack();
    EXPECT_EQ(plain + heavy, 0);
}

TEST_F(BossAttackTest, AFlyingHeroIsJudgedByTheGroundLineItLeft) {
    build(0);
    tw.step();
    countHits();
    face(ActorDriction::Right);
    stage(0.3f, 0.8f); // standing on a line 0.8 behind: out of the depth reach
    attack().OnMakeAtk(false, 7, true);
    EXPECT_EQ(plain + heavy, 0);
    stage(0.3f, 0.8f); // in the air at the same point ...
    hero().isBigDamage = true;
    hero().orignalPos = {0.3f, 0.1f}; // ... thrown from a line within the depth reach
    attack().OnMakeAtk(false, 7, true);
    EXPECT_EQ(plain + heavy, 1);
    stage(0.3f, 0.8f);
    hero().isBigDamage = true;
    hero().orignalPos = {0.3f, 0.8f}; // thrown from the line behind
    attack().OnMakeAtk(false, 7, true);
    EXPECT_EQ(plain + heavy, 1);
}

TEST_F(BossAttackTest, EveryHitSpawnsASparkTurnedWhenTheBossFacesRight) {
    build(0);
    tw.step();
    countHits();
    for (ActorDriction facing : {ActorDriction::Right, ActorDriction::Left}) {
        SCOPED_TRACE(static_cast<int>(facing));
        size_t before = activeNamed("hitEffect").size();
        stage(facing == ActorDriction::Right ? 0.8f : -0.8f, 0);
        face(facing);
        attack().MakeAttack();
        auto sparks = activeNamed("hitEffect");
        ASSERT_EQ(sparks.size(), before + 1);
        engine::GameObject* spark = sparks.back();
        engine::Vec3 p = spark->transform().position();
        engine::Vec3 h = hero().transform().position();
        EXPECT_NEAR(p.x, h.x, 1e-4);
        EXPECT_NEAR(p.y, h.y + 1, 1e-4);
        engine::Quat r = spark->transform().rotation();
        EXPECT_NEAR(std::fabs(r.y), facing == ActorDriction::Right ? 1.0f : 0.0f, 1e-4);
    }
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(damage, 2 * boss().bossDate->atkPoint);
}

TEST_F(BossAttackTest, TheResetEventsStartTheCooldownsAndGiveBackTurningAndReactions) {
    build(0);
    tw.step();
    game::Boss& b = boss();
    b._animator->setInteger("atk", 2);
    attack().DontDrction();
    attack().DontDamage();
    attack().ResetAtk();
    EXPECT_FALSE(b.canAtk);
    EXPECT_EQ(b._animator->getInteger("atk"), 0);
    EXPECT_TRUE(b.canDriction);
    EXPECT_TRUE(b.canDamage);
    tw.run(b.bossDate->atkRate - 0.1f);
    EXPECT_FALSE(b.canAtk);
    tw.run(0.2f);
    EXPECT_TRUE(b.canAtk);
    attack().ResetSkill();
    EXPECT_FALSE(b.canSkill);
    tw.run(b.bossDate->skillRate + 0.1f);
    EXPECT_TRUE(b.canSkill);
}

TEST_F(BossAttackTest, TemplateSkillEffectsHitTheHerosLegsWithSkillOnesDamage) {
    // Boss 2001's wave, 2004's petals and 2005's pillar live in their templates.
    for (int level : {0, 3, 4}) {
        SCOPED_TRACE(level);
        build(level);
        tw.step();
        engine::GameObject* effect = boss().gameObject().find("body/skill1Effect");
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->activeSelf()) << "hidden until the skill clip shows it";
        auto* skill = effect->getComponent<game::SkillEffect>();
        ASSERT_TRUE(skill);
        EXPECT_EQ(skill->obseverObject, game::ObseverObject::HeroLeg);
        EXPECT_FALSE(skill->useDestroy);
        EXPECT_EQ(skill->atkPoint, boss().bossDate->skillPoint[0]);
    }
}

struct EffectCase {
    int level;
    float heroX;  // where the hero stands, left of a boss facing left
    float heroDy; // and its lane against the boss's
    int hits;
};

TEST_F(BossAttackTest, EachTemplateEffectStrikesOncePerSkill) {
    // 2001's wave out beyond the slam; 2004's petals and 2005's pillar where they rise.
    const EffectCase cases[] = {
        {0, -2.2f, 0, 1},
        {3, -1.4f, 0, 1},
        {4, -1.8f, 0, 1},
        {4, -1.6f, 0, 1}, // the hero turns to the pillar inside it: still one hit
        // 0.6 nearer the camera the hero's body still overlaps the wave, its legs do not: the wave
        // watches the legs, so it passes under the hero's lane.
        {0, -2.2f, -0.6f, 0},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.level);
        build(c.level);
        tw.step();
        plain = heavy = damage = 0;
        countHits();
        game::Boss& b = boss();
        place(b, 0, -1.3f);
        place(hero(), c.heroX, -1.3f + c.heroDy);
        b.canDriction = true;
        b.SetDriction(ActorDriction::Left);
        game::GameSetting::gameState = game::GameState::Pause; // the boss does nothing else
        hero().canDamage = false; // a hero that does not reel stays inside the effect
        b._animator->play("skill1");
        tw.run(1.2f);
        EXPECT_EQ(plain + heavy, c.hits) << "one hit for the one contact";
        EXPECT_EQ(damage, c.hits * b.bossDate->skillPoint[0]);
    }
}

TEST_F(BossAttackTest, EveryBossReachesJustItsTablesDistancePlusItsTemplatesOffset) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        build(level);
        tw.step();
        plain = heavy = 0;
        countHits();
        game::BossAttack& a = attack();
        const game::BossData& d = *boss().bossDate;
        float reach = d.dis_atk_min + a.atk_dis_offset;
        EXPECT_GT(a.atk_dis_offset, 0) << "a blow reaches a little past where the boss decides to strike";
        face(ActorDriction::Right);
        stage(reach, 0);
        a.MakeAttack();
        EXPECT_EQ(plain, 1);
        stage(reach + 0.02f, 0);
        a.MakeAttack();
        EXPECT_EQ(plain, 1);
    }
}

TEST_F(BossAttackTest, TheThrownBladeFliesTheBossesWayWithSkillOnesDamage) {
    build(1);
    tw.step();
    game::Boss& b = boss();
    auto& a = static_cast<game::BossAttack_2002&>(attack());
    for (ActorDriction facing : {ActorDriction::Left, ActorDriction::Right}) {
        SCOPED_TRACE(static_cast<int>(facing));
        b.canDriction = true;
        b.SetDriction(facing);
        size_t before = activeNamed("2002_skill1").size();
        a.SpawnSkill1Effect();
        auto blades = activeNamed("2002_skill1");
        ASSERT_EQ(blades.size(), before + 1);
        auto* blade = blades.back()->getComponent<game::SkillEffect>();
        EXPECT_EQ(blade->obseverObject, game::ObseverObject::Hero);
        EXPECT_EQ(blade->type, game::EffectType::Move);
        EXPECT_EQ(blade->driction, facing);
        EXPECT_EQ(blade->atkPoint, b.bossDate->skillPoint[0]);
        float x0 = blades.back()->transform().position().x;
        tw.run(0.5f);
        float moved = blades.back()->transform().position().x - x0;
        EXPECT_NEAR(moved, game::sign(facing) * 3.0f, 0.15f);
    }
}

TEST_F(BossAttackTest, AThrownBladeStrikesTheHeroOnceEvenAsItTurns) {
    build(1);
    tw.step();
    countHits();
    game::Boss& b = boss();
    place(b, 0, -1.3f);
    place(hero(), -2.0f, -1.3f);
    hero().canDriction = true;
    hero().SetDriction(ActorDriction::Left); // its back to the blade: the hit turns it round
    b.canDriction = true;
    b.SetDriction(ActorDriction::Left);
    game::GameSetting::gameState = game::GameState::Pause;
    static_cast<game::BossAttack_2002&>(attack()).SpawnSkill1Effect();
    tw.run(1.0f);
    EXPECT_EQ(plain + heavy, 1);
    EXPECT_EQ(damage, b.bossDate->skillPoint[0]);
}

TEST_F(BossAttackTest, TheGiantsSlamHitsBothSidesAndShakesEvenOnAMiss) {
    build(2);
    tw.step();
    countHits();
    int shakes = 0;
    game::CharacterHelper::share->OnScreenShake.add([&](game::Actor*) { ++shakes; });
    auto& a = static_cast<game::BossAttack_2003&>(attack());
    stage(-0.8f, 0); // behind the boss
    face(ActorDriction::Right);
    a.Skill1Attack();
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(damage, boss().bossDate->skillPoint[0]);
    EXPECT_EQ(shakes, 1);
    stage(5, 0); // out of reach
    a.Skill1Attack();
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(shakes, 2);
    stage(0.8f, 0);
    hero().isInvicible = false;
    a.Skill2Attack();
    EXPECT_EQ(heavy, 2);
    EXPECT_EQ(damage, boss().bossDate->skillPoint[0] + boss().bossDate->skillPoint[1]);
}

TEST_F(BossAttackTest, AMissingSecondSkillSkipsTheBlowWithOneWarning) {
    build(2);
    tw.step();
    countHits();
    boss().bossDate->skillCount = 1;
    boss().bossDate->skillPoint.resize(1);
    boss().bossDate->skillCostMP.resize(1);
    auto& a = static_cast<game::BossAttack_2003&>(attack());
    stage(0.8f, 0);
    face(ActorDriction::Right);
    tw.clearLog();
    a.Skill2Attack();
    a.Skill2Attack();
    EXPECT_EQ(heavy, 0);
    EXPECT_EQ(tw.warnings().size(), 1u);
    EXPECT_TRUE(tw.logged("no skill 2"));
}

TEST_F(BossAttackTest, TheDarkSwordsmansOwnReaches) {
    build(5);
    tw.step();
    countHits();
    auto& a = static_cast<game::BossAttack_2006&>(attack());
    const game::BossData& d = *boss().bossDate;
    float depthKept = a.atk_dis_offset_y;
    face(ActorDriction::Right);
    // The heavy cut reaches 1.0 deeper than the row's depth, whatever the template says, this once.
    stage(0.5f, d.dis_atk_min_y + 1.0f);
    a.MakeBigAttack();
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(a.atk_dis_offset_y, depthKept);
    stage(0.5f, d.dis_atk_min_y + 1.05f);
    a.MakeBigAttack();
    EXPECT_EQ(heavy, 1);
    // The rend reaches 2.0 further than his other blows, this once.
    float reach = d.dis_atk_min + a.atk_dis_offset;
    stage(reach + 1.9f, 0);
    a.Skill2Attack();
    EXPECT_EQ(heavy, 2);
    EXPECT_EQ(damage, d.atkPoint + d.skillPoint[1]);
    stage(reach + 0.1f, 0);
    a.MakeAttack();
    EXPECT_EQ(plain, 0) << "the extra reach was put back";
}

TEST_F(BossAttackTest, TheDashCutBlacksTheArenaOut) {
    build(5);
    tw.step();
    int tints = 0;
    game::CharacterHelper::share->OnArenaTint.add([&](engine::Color c, float s) {
        ++tints;
        EXPECT_EQ(c.r, 0);
        EXPECT_FLOAT_EQ(s, 1.0f);
    });
    static_cast<game::BossAttack_2006&>(attack()).Event_Skill1_0();
    EXPECT_EQ(tints, 1);
}

} // namespace
