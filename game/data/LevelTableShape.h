#pragma once
// What a persistent copy of the level table must look like to be trusted, and how much of a copy
// that fails can still be saved. The shape: root "Infos"; at least one row "Info" under it; in every
// row an integer "id", the flags "unLock" and "tween", and an integer "score" (one other than "0" to
// "4" is no grade, LevelData::StoredGrade).
//
// A copy that parses but has another shape (a different root reads as no rows and drops every later
// unlock; an "id" that is not a number fails every read) is damaged like one that does not parse:
// the store sets it aside and rebuilds the table from the packaged one, into which Salvage carries
// every unlock, unlock ring and grade it can still read from the damaged copy.

#include <string>

#include <pugixml.hpp>

namespace game {

class LevelTableShape {
public:
    LevelTableShape() = delete;

    // Whether the table of this name is held to the shape (the level table, "LevelLock").
    static bool AppliesTo(const std::string& tableName);
    // Empty when the document has the shape, else the first thing wrong with it.
    static std::string Check(const pugi::xml_document& document);
    // Copies into `rebuilt` (rows keyed by "id") what `damaged` still says, wherever its rows are:
    // an unlock or a ring shown ("1") is kept, and a grade "0" to "4" better than the rebuilt row's.
    // A missing or unreadable value changes nothing. Returns how many values were carried over.
    static int Salvage(const pugi::xml_document& damaged, pugi::xml_document& rebuilt);
};

} // namespace game
