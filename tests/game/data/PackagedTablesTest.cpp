// The tables that ship with the game meet what the game's readers expect of them.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/data/LevelData.h"
#include "game/data/XmlManager.h"
#include "game/data/XmlValue.h"
#include "support/TestWorld.h"

using game::XmlManager;
using game::XmlValue;

namespace {

// Each test gets a fresh TestWorld on the shipped resources, not on made-up tables, so an edit to
// a packaged table can fail here without any code change.
class PackagedTablesTest : public ::testing::Test {
protected:
    testing_support::TestWorld test{testing_support::assetsDir() + "/resources"};
    engine::World& world() { return test.world(); }
};

TEST_F(PackagedTablesTest, LevelLockHasSixLevelsInOrderWithTheFirstOpen) {
    auto rows = XmlManager::GetPackagedXml(world(), "LevelLock", "/Infos/Info");
    // Six is the least, not the exact count. The loop takes every row, so a seventh level would
    // also need id 6 and would have to ship locked.
    ASSERT_GE(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        game::LevelData level = game::LevelData::FromRow(rows[i]);
        EXPECT_EQ(level.id, static_cast<int>(i)); // the id is the row's position
        EXPECT_EQ(level.unLock, i == 0);
        // The result screen parses the stored score before comparing; an ungraded level's score
        // must let every grade (0 to 4) in or be D already.
        int score = XmlValue::Int(rows[i], "score");
        EXPECT_GE(score, 4);
    }
}

TEST_F(PackagedTablesTest, BossInfoHasOneValidRowPerLevel) {
    auto rows = XmlManager::GetPackagedXml(world(), "BossInfo", "/Infos/Info");
    // The set drops duplicates, which is why its size is compared with the row count at the end: a
    // second row for 2001 would leave six ids but seven rows.
    std::set<int> ids;
    for (const auto& row : rows) {
        int id = XmlValue::Int(row, "id");
        SCOPED_TRACE(id);
        ids.insert(id);
        for (const char* a : {"hp", "mp", "atk", "atkCount", "skill1Point", "skill1CostMp"})
            EXPECT_GT(XmlValue::Int(row, a), 0) << a;
        for (const char* a : {"dis_atk_min", "dis_atk_min_y", "dis_atk", "skillRate", "atkRate", "thinkTime"})
            EXPECT_GT(XmlValue::Float(row, a), 0) << a;
        float angry = XmlValue::Float(row, "anglyValue"), anxious = XmlValue::Float(row, "anxiousValue");
        EXPECT_LT(anxious, angry); // the boss grows angry before it runs away
        EXPECT_LT(angry, 1.0f);
        int skills = XmlValue::Int(row, "skillCount");
        // ASSERT ends the test at once, since the count decides which fields are looked at next.
        // Only a boss with two skills needs a positive skill2Point and skill2CostMp.
        ASSERT_TRUE(skills == 1 || skills == 2);
        if (skills == 2) {
            EXPECT_GT(XmlValue::Int(row, "skill2Point"), 0);
            EXPECT_GT(XmlValue::Int(row, "skill2CostMp"), 0);
        }
    }
    EXPECT_EQ(ids, (std::set<int>{2001, 2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(rows.size(), ids.size());
}

TEST_F(PackagedTablesTest, HeroInfoHasOneRowWithEverySeventeenAttribute) {
    auto rows = XmlManager::GetPackagedXml(world(), "HeroInfo", "/Infos/Info");
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    for (const char* a : {"hp", "mp", "atk"})
        EXPECT_GT(XmlValue::Int(row, a), 0) << a;
    for (const char* a : {"dis_atk_min", "dis_atk_min_y"})
        EXPECT_GT(XmlValue::Float(row, a), 0) << a;
    for (const char* skill : {"skill1", "skill2", "skill3"})
        for (const char* field : {"Id", "CD", "CostMp", "Point"}) {
            // Joins the two lists into names such as skill1Id and skill3CostMp, twelve in all.
            std::string a = std::string(skill) + field;
            EXPECT_GT(XmlValue::Int(row, a.c_str()), 0) << a;
        }
    // The exact count catches an attribute added without a check here: three integers, two
    // distances and three skills of four fields make 3 + 2 + 12 = 17. As the names above are all
    // different and must be positive, none of the seventeen can be anything else.
    EXPECT_EQ(std::distance(row.attributes_begin(), row.attributes_end()), 17);
    // Every skill is affordable from a full bar.
    for (const char* a : {"skill1CostMp", "skill2CostMp", "skill3CostMp"})
        EXPECT_LE(XmlValue::Int(row, a), XmlValue::Int(row, "mp")) << a;
}

// The tip text is the only thing a row needs here, and one empty tip among many fails the test.
TEST_F(PackagedTablesTest, TipsHoldSeveralHints) {
    auto rows = XmlManager::GetPackagedXml(world(), "Tips", "/Infos/Info");
    EXPECT_GE(rows.size(), 3u);
    for (const auto& row : rows)
        EXPECT_FALSE(XmlValue::Text(row, "tip").empty());
}

} // namespace
