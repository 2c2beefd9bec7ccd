/*
 * Checks how one Info row of the level table turns into a LevelData record. fromRow parses the
 * row's text and hands its node to LevelData::FromRow, which reads flags and scores leniently but
 * throws XmlError on a bad id. StoredGrade reads the same score attribute, but returns nullopt
 * where FromRow falls back to D, so that "no grade" and a stored D stay apart.
 */
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "game/data/LevelData.h"
#include "game/data/XmlError.h"

using game::LevelData;
using game::ScoreResult;

namespace {

LevelData fromRow(const std::string& row) {
    pugi::xml_document document;
    // EXPECT_TRUE rather than ASSERT_TRUE, because the ASSERT macros need a function that returns
    // void. The node is only a handle into document, so FromRow has to run while document is still
    // alive.
    EXPECT_TRUE(document.load_string(row.c_str()));
    return LevelData::FromRow(document.first_child());
}

TEST(LevelDataTest, RowsBecomeRecords) {
    struct Case {
        const char* row;
        int id;
        bool unLock;
        bool Tweened;
        ScoreResult score;
    };
    const Case cases[] = {
        {R"(<Info id="2" unLock="1" tween="1" score="2"/>)", 2, true, true, ScoreResult::B},
        {R"(<Info id="01" unLock="1" tween="0" score="4"/>)", 1, true, false, ScoreResult::D},
        // Only "1" is true.
        {R"(<Info id="3" unLock="true" tween="yes" score="0"/>)", 3, false, false, ScoreResult::S},
        {R"(<Info id="3" unLock=" 1" tween="01" score="3"/>)", 3, false, false, ScoreResult::C},
        // Any score text other than "0" to "4" is no grade: ungraded reads as D, never as S.
        {R"(<Info id="4"/>)", 4, false, false, ScoreResult::D},
        {R"(<Info id="5" unLock="1" score="5"/>)", 5, true, false, ScoreResult::D},
        {R"(<Info id="5" unLock="1" score=""/>)", 5, true, false, ScoreResult::D},
        {R"(<Info id="5" unLock="1" score="03"/>)", 5, true, false, ScoreResult::D},
        {R"(<Info id="5" unLock="1" score="-1"/>)", 5, true, false, ScoreResult::D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        LevelData data = fromRow(c.row);
        EXPECT_EQ(data.id, c.id);
        EXPECT_EQ(data.unLock, c.unLock);
        EXPECT_EQ(data.Tweened, c.Tweened);
        EXPECT_EQ(data.screResult, c.score);
    }
}

TEST(LevelDataTest, OnlyADigitFromZeroToFourIsAStoredGrade) {
    pugi::xml_document document;
    for (const char* score : {"0", "2", "4"}) {
        document.load_string((std::string(R"(<Info id="1" score=")") + score + "\"/>").c_str());
        // A digit maps straight onto the enum's value: "2" gives 2, which is B. An empty optional
        // never equals a grade, so a score read as "no grade" fails here too.
        EXPECT_EQ(LevelData::StoredGrade(document.first_child()), static_cast<ScoreResult>(score[0] - '0'));
    }
    // No grade: a grade store takes any new grade over these, and never reads them as S.
    for (const char* row : {R"(<Info id="1"/>)", R"(<Info id="1" score=""/>)", R"(<Info id="1" score="5"/>)",
                            R"(<Info id="1" score="00"/>)", R"(<Info id="1" score="S"/>)"}) {
        SCOPED_TRACE(row);
        document.load_string(row);
        EXPECT_EQ(LevelData::StoredGrade(document.first_child()), std::nullopt);
    }
}

TEST(LevelDataTest, AnIdThatIsNotAnIntegerIsAnError) {
    // The id must be an integer as a whole: "1.0" begins with one and still throws, while "01" in
    // the first test reads as 1.
    for (const char* row : {R"(<Info unLock="1"/>)", R"(<Info id="one"/>)", R"(<Info id="1.0"/>)"}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(fromRow(row), game::XmlError);
    }
}

} // namespace
