// The hero's numbers: the table it reads, the HP and MP arithmetic with its clamps, the bars and texts,
// and the MP reports the skill buttons rely on.

#include <gtest/gtest.h>

#include "game/fighters/Hero.h"
#include "game/fighters/HeroData.h"
#include "tests/game/setup/HeroFixture.h"

using namespace hero_testing;

namespace {

// These paths name objects in the loaded scene. A path that finds no text or image does not crash
// the test: the fixture's text() and fill() answer with a marker value that matches none of the
// expectations here.
const std::string kHpText = "Canvas/UI/BloodManager/HeroBlood/hp_text";
const std::string kMpText = "Canvas/UI/BloodManager/HeroBlood/mp_text";
const std::string kHpBar = "Canvas/UI/BloodManager/HeroBlood/hp";
const std::string kMpBar = "Canvas/UI/BloodManager/HeroBlood/mp";

class HeroDataTest : public HeroFixture {
protected:
    // The table is chosen at construction because HeroRoot writes it to disk before the world
    // exists. By the time SetUp loads the scene the file is fixed, so a test with other numbers
    // needs its own subclass.
    explicit HeroDataTest(const std::string& table = kHeroTable) : HeroFixture(table) {}
    void SetUp() override { load(); }
};

class TwoRowTableTest : public HeroDataTest {
protected:
    // The first row is filled with nines in every attribute, none of which equals its counterpart
    // in the second row, so a single field taken from the wrong row fails the test.
    TwoRowTableTest()
        : HeroDataTest(R"(<Infos>
  <Info hp="999" mp="999" atk="99" dis_atk_min="9.5" dis_atk_min_y="9.5"
        skill1Id="9" skill1CD="9" skill1CostMp="9" skill1Point="9"
        skill2Id="9" skill2CD="9" skill2CostMp="9" skill2Point="9"
        skill3Id="9" skill3CD="9" skill3CostMp="9" skill3Point="9"/>
  <Info hp="300" mp="40" atk="25" dis_atk_min="1.25" dis_atk_min_y="0.5"
        skill1Id="11" skill1CD="5" skill1CostMp="10" skill1Point="70"
        skill2Id="12" skill2CD="7" skill2CostMp="15" skill2Point="80"
        skill3Id="13" skill3CD="0" skill3CostMp="40" skill3Point="150"/>
</Infos>)") {}
};

TEST_F(TwoRowTableTest, TheLastRowWinsEverywhere) {
    const auto& d = data()._heroData;
    EXPECT_EQ(d.HP, 300);
    EXPECT_EQ(d.MP, 40);
    EXPECT_EQ(d.StartHP, 300.0f);
    EXPECT_EQ(d.StartMP, 40.0f);
    EXPECT_EQ(d.atkPoint, 25);
    EXPECT_FLOAT_EQ(d.dis_atk_min, 1.25f);
    EXPECT_FLOAT_EQ(d.dis_atk_min_y, 0.5f);
    struct Row {
        const game::SkillData& skill;
        int id, cd, cost, point;
    };
    // Skill 3 has a cooldown of 0, which must arrive as a plain value and not be taken for a
    // missing one.
    for (const Row& r : {Row{*data().skill_1Data, 11, 5, 10, 70}, Row{*data().skill_2Data, 12, 7, 15, 80},
                         Row{*data().skill_3Data, 13, 0, 40, 150}}) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.skill.id, r.id);
        EXPECT_EQ(r.skill.cdTime, r.cd);
        EXPECT_EQ(r.skill.costMP, r.cost);
        EXPECT_EQ(r.skill.atkPoint, r.point);
    }
    EXPECT_EQ(text(kHpText), "300/300");
    EXPECT_EQ(text(kMpText), "40/40");
}

// The cases share one hero and must run in this order, since each starts from the HP the last one
// left: 500 - 50 = 450, 450 - 420 = 30, then 30 - 50 is cut to 0. The expected fill is HP over the
// start value, so 30 / 500 gives 0.06.
TEST_F(HeroDataTest, HitsTakeHpDownToZeroAndTheDeadStayDead) {
    struct Case {
        int hit;
        int hpAfter;
        bool dead;
        const char* text;
        float fill;
    };
    // From 500: the bar follows, a hit worth more than what is left empties it, and later hits only
    // confirm the death.
    const Case cases[] = {
        {50, 450, false, "450/500", 0.9f}, {420, 30, false, "30/500", 0.06f}, {50, 0, true, "0/500", 0.0f},
        {10, 0, true, "0/500", 0.0f},      {0, 0, true, "0/500", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        // CostHP answers whether the hero is dead after the hit, not whether this hit killed him:
        // the last two cases start at 0 HP and still expect true, even for a hit of 0.
        EXPECT_EQ(data().CostHP(c.hit), c.dead);
        EXPECT_EQ(data().GetHP(), c.hpAfter);
        EXPECT_EQ(hero().isDead, c.dead);
        EXPECT_EQ(text(kHpText), c.text);
        EXPECT_NEAR(fill(kHpBar), c.fill, 1e-5);
    }
}

TEST_F(HeroDataTest, HealingStopsAtTheStartValue) {
    data().CostHP(100);
    data().AddHP(30);
    EXPECT_EQ(text(kHpText), "430/500");
    // 430 + 1000 would be 1430; the sum is cut to the start value of 500.
    data().AddHP(1000);
    EXPECT_EQ(data().GetHP(), 500);
    EXPECT_EQ(text(kHpText), "500/500");
    EXPECT_FLOAT_EQ(fill(kHpBar), 1.0f);
}

TEST_F(HeroDataTest, MpIsPaidOnlyInFullAndEveryChangeIsReported) {
    std::vector<int> reports;
    // The subscriber joins after the load, so the list holds only what the calls below cause.
    data().OnCostMP.add([&](int mp) { reports.push_back(mp); });

    EXPECT_FALSE(data().CostMP(101)) << "one point more than the hero has";
    EXPECT_EQ(data().GetMP(), 100);
    EXPECT_TRUE(reports.empty()) << "a refusal changes nothing and says nothing";

    EXPECT_TRUE(data().CostMP(60));
    EXPECT_TRUE(data().CostMP(40)) << "exactly what is left";
    EXPECT_EQ(data().GetMP(), 0);
    EXPECT_EQ(text(kMpText), "0/100");
    EXPECT_FALSE(data().CostMP(1));

    data().AddMP(5);
    data().AddMP(500); // cut back to the start value before the report
    // Each entry is the MP left after a change: 100 - 60 = 40, 40 - 40 = 0, 0 + 5 = 5, and 5 + 500
    // cut to 100. The two refused payments left no entry.
    EXPECT_EQ(reports, (std::vector<int>{40, 0, 5, 100}));
    data().AddMP(5); // already full: still reported
    EXPECT_EQ(reports.back(), 100);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(text(kMpText), "100/100");
}

class EmptyStartTest : public HeroDataTest {
protected:
    EmptyStartTest()
        : HeroDataTest(R"(<Infos><Info hp="0" mp="0" atk="1" dis_atk_min="1" dis_atk_min_y="1"
        skill1Id="1" skill1CD="1" skill1CostMp="1" skill1Point="1" skill2Id="2" skill2CD="1" skill2CostMp="1"
        skill2Point="1" skill3Id="3" skill3CD="1" skill3CostMp="1" skill3Point="1"/></Infos>)") {}
};

TEST_F(EmptyStartTest, AStartValueOfZeroShowsEmptyBarsWithOneWarningEach) {
    // With a start value of 0 the fraction would be 0 / 0, so an empty bar has to be a case of its
    // own.
    EXPECT_EQ(fill(kHpBar), 0.0f);
    EXPECT_EQ(fill(kMpBar), 0.0f);
    // Both sums are cut back to the start value of 0. The calls are here to refresh the bars
    // again, which is where a repeated warning would show.
    data().AddHP(5);
    data().AddMP(5);
    int warnings = 0;
    for (const std::string& w : tw.warnings())
        warnings += w.find("start ") != std::string::npos && w.find(" is 0") != std::string::npos;
    EXPECT_EQ(warnings, 2) << "one for HP, one for MP, however often the bars refresh";
    EXPECT_EQ(text(kHpText), "0/0");
}

class BrokenTableTest : public HeroDataTest {
protected:
    // The hp attribute is present but is no number, and most other attributes are absent.
    BrokenTableTest() : HeroDataTest(R"(<Infos><Info hp="lots" mp="10"/></Infos>)") {}
    // The last argument turns off the check for logged errors, because this load is expected to
    // log one.
    void SetUp() override { load(true, false, false); }
};

TEST_F(BrokenTableTest, AnUnreadableNumberIsLoggedAndTheHeroStillTakesHits) {
    EXPECT_TRUE(tw.logged("hp")) << "the table's error names the attribute";
    // The hero was found before the table failed, so a hit reaches it instead of crashing.
    EXPECT_TRUE(data().CostHP(10));
    // A hit of 10 is enough to kill, so the failed read cannot have left the hero with more HP
    // than that.
    EXPECT_TRUE(hero().isDead);
}

} // namespace
