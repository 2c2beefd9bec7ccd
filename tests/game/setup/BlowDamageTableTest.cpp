// Every blow and effect of the shipped fight, the hero's and each boss's, played from its own clip in
// the real scene against the real tables: each deals exactly its table's damage, once per contact
// that begins, on a target that stands facing the blow and on one that turns round while it lands
// (its back to the blow, so the first hit turns it, and turned again and again after that). A turned
// fighter is mirrored, which rebuilds its colliders: a turn inside an effect is no new contact.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossData.h"
#include "game/opponents/BossHelper.h"
#include "game/setup/GameTypes.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;

namespace {

// A damage figure by its place in the tables: the attacker's `atk`, or one of its skills' points.
enum class Point { Atk, Skill1, Skill2, Skill3 };

struct Blow {
    const char* what;
    int level;                // the fight it belongs to (boss 2001 + level)
    bool heroStrikes;         // the hero's blow on the boss, or the boss's on the hero
    const char* clip;         // the attacker's state that deals it
    float distance;           // how far in front of the attacker the target stands
    std::vector<Point> lands; // the contacts it makes, each worth its table's figure
};

class BlowDamageTableTest : public testing_support::GameFixture {
protected:
    BlowDamageTableTest() : GameFixture(testing_support::assetsDir() + "/resources") {}

    void openLevel(int level) {
        ASSERT_TRUE(tw->scenes().loadBuildList());
        GameSetting::currentLevelId = level;
        ASSERT_TRUE(startLevel(tw.world(), level));
        tw.step();
        ASSERT_TRUE(BossHelper::share && BossHelper::share->boss());
    }
    Actor& hero() { return *tw->find("Hero")->getComponent<Actor>(); }
    HeroData& heroData() { return *tw->find("Hero")->getComponent<HeroData>(); }
    Boss& boss() { return *BossHelper::share->boss(); }

    int figure(bool heroStrikes, Point p) {
        if (heroStrikes) {
            HeroData& d = heroData();
            switch (p) {
            case Point::Atk:
                return d.GetAtk();
            case Point::Skill1:
                return d.skill_1Data->atkPoint;
            case Point::Skill2:
                return d.skill_2Data->atkPoint;
            case Point::Skill3:
                return d.skill_3Data->atkPoint;
            }
        }
        const BossData& d = *boss().bossDate;
        return p == Point::Atk ? d.atkPoint : d.SkillPoint(static_cast<int>(p) - 1);
    }
};

const Blow kBlows[] = {
    // The hero's combo and skills, on the first boss.
    {"hero hit 1", 0, true, "atk1", 0.9f, {Point::Atk}},
    {"hero hit 2", 0, true, "atk2", 0.9f, {Point::Atk}},
    {"hero hit 3", 0, true, "atk3", 0.9f, {Point::Atk}},
    {"hero skill 1", 0, true, "skill1", 0.9f, {Point::Skill1}},
    {"hero skill 2, the whirlwind", 0, true, "skill2", 1.1f, {Point::Skill2}},
    {"hero skill 3", 0, true, "skill3", 2.5f, {Point::Skill3}},
    // 2001: two blows, and the slam whose ground wave rolls out over the hero's feet.
    {"2001 atk1", 0, false, "atk", 0.9f, {Point::Atk}},
    {"2001 atk2", 0, false, "atk2", 0.9f, {Point::Atk}},
    {"2001 slam and wave", 0, false, "skill1", 0.9f, {Point::Atk, Point::Skill1}},
    {"2001 wave alone, beyond the slam", 0, false, "skill1", 2.2f, {Point::Skill1}},
    // 2002: two blows and the thrown blade.
    {"2002 atk1", 1, false, "atk", 0.9f, {Point::Atk}},
    {"2002 atk2", 1, false, "atk2", 0.9f, {Point::Atk}},
    {"2002 thrown blade", 1, false, "skill1", 2.0f, {Point::Skill1}},
    // 2003: three blows, the slam on both sides and the second skill.
    {"2003 atk1", 2, false, "atk", 0.9f, {Point::Atk}},
    {"2003 atk2", 2, false, "atk2", 0.9f, {Point::Atk}},
    {"2003 atk3", 2, false, "atk3", 0.9f, {Point::Atk}},
    {"2003 slam", 2, false, "skill1", 0.9f, {Point::Skill1}},
    {"2003 skill 2", 2, false, "skill2", 0.9f, {Point::Skill2}},
    // 2004: three blows, the petal storm and the charge.
    {"2004 atk1", 3, false, "atk", 0.9f, {Point::Atk}},
    {"2004 atk2", 3, false, "atk2", 0.9f, {Point::Atk}},
    {"2004 atk3", 3, false, "atk3", 0.9f, {Point::Atk}},
    {"2004 petal storm", 3, false, "skill1", 1.4f, {Point::Skill1}},
    {"2004 charge", 3, false, "skill2", 1.5f, {Point::Atk}},
    // 2005: three blows (the third strikes twice), the pillar and the double sweep.
    {"2005 atk1", 4, false, "atk", 0.9f, {Point::Atk}},
    {"2005 atk2", 4, false, "atk2", 0.9f, {Point::Atk}},
    {"2005 atk3", 4, false, "atk3", 0.9f, {Point::Atk, Point::Atk}},
    {"2005 pillar", 4, false, "skill1", 1.8f, {Point::Skill1}},
    {"2005 sweep", 4, false, "skill2", 0.9f, {Point::Atk, Point::Atk}},
    // 2006: three blows, the dash cut and the rend.
    {"2006 atk1", 5, false, "atk", 0.9f, {Point::Atk}},
    {"2006 atk2", 5, false, "atk2", 0.9f, {Point::Atk}},
    {"2006 atk3", 5, false, "atk3", 0.9f, {Point::Atk}},
    {"2006 dash cut", 5, false, "skill1", 2.5f, {Point::Skill1}},
    {"2006 rend", 5, false, "skill2", 2.5f, {Point::Skill2}},
};

TEST_F(BlowDamageTableTest, EveryBlowDealsItsTablesDamageOncePerContactOnAStandingAndATurningTarget) {
    for (const Blow& blow : kBlows) {
        for (bool turning : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << blow.what << (turning ? ", turning target" : ", standing target"));
            openLevel(blow.level);
            if (HasFatalFailure())
                return;
            // Nobody thinks for himself: the bout's state keeps the boss's mind still, the blow is
            // played straight from its clip, and the target neither reels nor is thrown out of reach.
            GameSetting::gameState = GameState::Pause;
            Actor& attacker = blow.heroStrikes ? static_cast<Actor&>(hero()) : boss();
            Actor& target = blow.heroStrikes ? static_cast<Actor&>(boss()) : hero();
            attacker.transform().setPosition({0, -1.3f, 0});
            target.transform().setPosition({blow.distance, -1.3f, 0});
            attacker.canDriction = true;
            attacker.SetDriction(ActorDriction::Right);
            target.canDriction = true;
            target.SetDriction(turning ? ActorDriction::Right : ActorDriction::Left);
            target.canDamage = false;
            target.isInvicible = false;
            std::vector<int> dealt;
            target.OnTakeDamage.add([&](int v) { dealt.push_back(v); });
            target.OnTakeBigDamage.add([&](int v) { dealt.push_back(v); });
            tw.step();
            attacker._animator->play(blow.clip);
            for (int frame = 0; frame < 150; ++frame) {
                GameSetting::gameState = GameState::Pause; // the opening would hand the boss its mind
                if (turning && frame % 7 == 6) {
                    target.canDriction = true;
                    target.SetDriction(target.driction == ActorDriction::Left ? ActorDriction::Right
                                                                              : ActorDriction::Left);
                }
                tw.step();
            }
            std::vector<int> expected;
            for (Point p : blow.lands)
                expected.push_back(figure(blow.heroStrikes, p));
            std::sort(expected.begin(), expected.end());
            std::sort(dealt.begin(), dealt.end());
            EXPECT_EQ(dealt, expected);
        }
    }
}

} // namespace
