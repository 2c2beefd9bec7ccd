#pragma once
// One row of the level table in memory, as both selection screens build it:
//
//   <Info id="2" unLock="1" tween="0" score="3"/>  ->  {2, true, false, ScoreResult::C}
//
// "unLock" and "tween" are flags (only "1" is true). A "score" other than "0" to "4" (missing, empty,
// "5", "03") is no grade at all: the level reads as ungraded, D, as the packaged table stores an
// ungraded level; it never shows as S.

#include <cstdint>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "game/data/ScoreResult.h"

namespace engine {
class World;
}

namespace game {

struct LevelData {
    int32_t id = 0;
    bool unLock = false;
    bool Tweened = false;
    ScoreResult screResult = ScoreResult::S;
    // Whether the level was ever won. The table keeps no such flag, so it is read from what a win
    // leaves: a grade better than the starting D, or the level after it unlocked. (A D on the last
    // level leaves neither and reads as not won.)
    bool won = false;

    // A record from one row; an "id" that is not an integer throws XmlError.
    static LevelData FromRow(const pugi::xml_node& row);
    // The row's stored grade, or none when its "score" is not "0" to "4": such a row is ungraded,
    // and a grade store treats any new grade as better than none.
    static std::optional<ScoreResult> StoredGrade(const pugi::xml_node& row);
    // Every row of the level table's persistent copy, in order, with `won` derived.
    static std::vector<LevelData> LoadAll(engine::World& world);
};

} // namespace game
