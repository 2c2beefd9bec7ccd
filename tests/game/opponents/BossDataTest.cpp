// The boss record read from a table row: which attributes are read for one and two skills, and a
// value that is not a number.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <pugixml.hpp>

#include "game/data/XmlError.h"
#include "game/opponents/BossData.h"

namespace {

// The node returned is a handle into doc's tree, so the caller has to keep doc alive for as long
// as it reads the row. The text itself may go when the function ends, because load_string parses
// its own copy. If the attributes make bad XML, the expectation records a failure and the test
// still goes on with an empty node.
pugi::xml_node rowOf(pugi::xml_document& doc, const char* attributes) {
    std::string text = std::string("<Infos><Info ") + attributes + "/></Infos>";
    EXPECT_TRUE(doc.load_string(text.c_str()));
    return doc.child("Infos").child("Info");
}

// The row without its skillCount: each test appends that attribute itself, and the space before
// the closing quote keeps the two apart.
const char* kBase = R"(id="2004" hp="1050" mp="120" atk="21" dis_atk_min="1.2" dis_atk_min_y="0.35"
    dis_atk="3.6" anglyValue="0.55" anxiousValue="0.2" skillRate="7" atkRate="1.6" thinkTime="0.9"
    atkCount="3" skill1Point="45" skill1CostMp="40" skill2Point="62" skill2CostMp="60" )";

struct SkillCase {
    const char* skillCount;
    std::vector<int> points;
    std::vector<int> costs;
};

TEST(BossDataTest, ReadsTheRowAndOnlyTheSkillsItCounts) {
    const SkillCase cases[] = {
        {"skillCount=\"1\"", {45}, {40}}, // skill 2's attributes are there but not read
        {"skillCount=\"2\"", {45, 62}, {40, 60}},
        {"skillCount=\"0\"", {}, {}},                 // thin data: no skill at all, nothing read
        {"skillCount=\"3\"", {45, 0, 0}, {40, 0, 0}}, // only skill 1 is read outside 1 or 2
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.skillCount);
        pugi::xml_document doc;
        // A new record for each case, so that skill lists filled by the case before cannot pass
        // for this one's.
        game::BossData d;
        d.Read(rowOf(doc, (std::string(kBase) + c.skillCount).c_str()));
        EXPECT_EQ(d.enemyId, 2004);
        EXPECT_EQ(d.HP, 1050);
        EXPECT_EQ(d.MP, 120);
        EXPECT_EQ(d.atkPoint, 21);
        EXPECT_FLOAT_EQ(d.dis_atk_min, 1.2f);
        EXPECT_FLOAT_EQ(d.dis_atk_min_y, 0.35f);
        EXPECT_FLOAT_EQ(d.dis_atk, 3.6f);
        EXPECT_FLOAT_EQ(d.anglyValue, 0.55f);
        EXPECT_FLOAT_EQ(d.anxiousValue, 0.2f);
        EXPECT_FLOAT_EQ(d.skillRate, 7);
        EXPECT_FLOAT_EQ(d.atkRate, 1.6f);
        EXPECT_FLOAT_EQ(d.thinkTime, 0.9f);
        EXPECT_EQ(d.atkCount, 3);
        // Comparing whole vectors checks the length too: with a count of 1 the lists must hold one
        // entry each, although the row also carries 62 and 60 for a second skill.
        EXPECT_EQ(d.skillPoint, c.points);
        EXPECT_EQ(d.skillCostMP, c.costs);
        EXPECT_EQ(d.startHP, 0) << "the start values are fixed at the hand-over, not by the read";
    }
}

TEST(BossDataTest, ANumberThatDoesNotParseStopsTheRead) {
    pugi::xml_document doc;
    game::BossData d;
    std::string row = kBase;
    // The 9 is the length of hp="1050" with its quotes, so the whole attribute is swapped and the
    // row stays well-formed XML. Only the number is bad.
    row.replace(row.find("hp=\"1050\""), 9, "hp=\"lots\"");
    EXPECT_THROW(d.Read(rowOf(doc, (row + "skillCount=\"1\"").c_str())), game::XmlError);
}

TEST(BossDataTest, SkillLookupsOutsideTheRecordReadZero) {
    game::BossData d;
    d.skillPoint = {30};
    d.skillCostMP = {40};
    EXPECT_EQ(d.SkillPoint(0), 30);
    EXPECT_EQ(d.SkillCostMP(0), 40);
    // With one skill in the record, index 1 is just past the end and -1 lies before the start.
    // Both must answer 0 instead of indexing the vector.
    EXPECT_EQ(d.SkillPoint(1), 0);
    EXPECT_EQ(d.SkillCostMP(-1), 0);
}

} // namespace

namespace {

// What a difficulty does to the record: Normal leaves the table's numbers exactly; Easy and Hard scale
// HP, every blow's and skill's damage and the thinking time, never taking a blow that hurt to 0.
TEST(BossDataTest, ADifficultyScalesHpDamageAndThinkingAndNormalChangesNothing) {
    struct Case {
        game::Difficulty difficulty;
        int hp;
        int atk;
        std::vector<int> skills;
        float thinkTime;
    };
    const game::DifficultyFactors easy = game::difficultyFactors(game::Difficulty::Easy);
    const game::DifficultyFactors hard = game::difficultyFactors(game::Difficulty::Hard);
    // The expected figures below are computed from these same factors, so a factor of 1 would make
    // Easy or Hard equal to Normal and prove nothing. These checks first pin down which way each
    // factor moves its value.
    ASSERT_LT(easy.hp, 1);
    ASSERT_LT(easy.damage, 1);
    ASSERT_GT(easy.thinkTime, 1) << "an easy boss thinks more slowly";
    ASSERT_GT(hard.hp, 1);
    ASSERT_GT(hard.damage, 1);
    ASSERT_LT(hard.thinkTime, 1);
    // Integers are expected rounded to the nearest, halves away from zero: a damage factor of 1.5
    // would turn 21 into 31.5 and so 32. The thinking time stays a float and is not rounded.
    const Case cases[] = {
        {game::Difficulty::Normal, 1050, 21, {45, 62}, 0.9f},
        {game::Difficulty::Easy,
         static_cast<int>(std::lround(1050 * easy.hp)),
         static_cast<int>(std::lround(21 * easy.damage)),
         {static_cast<int>(std::lround(45 * easy.damage)), static_cast<int>(std::lround(62 * easy.damage))},
         0.9f * easy.thinkTime},
        {game::Difficulty::Hard,
         static_cast<int>(std::lround(1050 * hard.hp)),
         static_cast<int>(std::lround(21 * hard.damage)),
         {static_cast<int>(std::lround(45 * hard.damage)), static_cast<int>(std::lround(62 * hard.damage))},
         0.9f * hard.thinkTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::difficultyName(c.difficulty)));
        pugi::xml_document doc;
        game::BossData d;
        d.Read(rowOf(doc, (std::string(kBase) + R"(skillCount="2")").c_str()));
        // The factors change the record in place, so this has to come after Read has filled it.
        d.ApplyDifficulty(game::difficultyFactors(c.difficulty));
        EXPECT_EQ(d.HP, c.hp);
        EXPECT_EQ(d.atkPoint, c.atk);
        EXPECT_EQ(d.skillPoint, c.skills);
        EXPECT_FLOAT_EQ(d.thinkTime, c.thinkTime);
        EXPECT_EQ(d.MP, 120) << "MP and costs are not the difficulty's";
        EXPECT_EQ(d.skillCostMP, (std::vector<int>{40, 60}));
    }
    // Here the record is filled by hand: 1 times a factor below 1 falls under 1, yet the blow must
    // keep its 1. HP was never set, and the same rule must not lift its 0.
    game::BossData weak;
    weak.atkPoint = 1;
    weak.ApplyDifficulty(easy);
    EXPECT_EQ(weak.atkPoint, 1) << "a blow that hurt still hurts";
    EXPECT_EQ(weak.HP, 0) << "an empty value stays empty";
}

} // namespace
