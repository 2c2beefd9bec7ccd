/*
 * Judges whether a level table has the expected form and carries progress over from a damaged
 * copy. Check returns the first problem it meets as a message, or an empty string. Salvage matches
 * rows by id and only ever improves the rebuilt table: flags are switched on, grades get better,
 * and nothing is taken back.
 */
#include "game/data/LevelTableShape.h"

#include <cstring>
#include <optional>

#include "game/data/XmlError.h"
#include "game/data/XmlValue.h"

namespace game {

namespace {

// Turns the XmlError of an unreadable number into an empty result, so one bad row can be reported
// or skipped without ending the caller's loop.
std::optional<int> integer(const pugi::xml_node& row, const char* attribute) {
    try {
        return XmlValue::Int(row, attribute);
    } catch (const XmlError&) {
        return std::nullopt;
    }
}

// A stored grade: exactly one digit from "0" (S) to "4" (D).
std::optional<int> grade(const pugi::xml_node& row) {
    std::string_view text = XmlValue::Text(row, "score");
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4')
        return text[0] - '0';
    return std::nullopt;
}

// Returns true only when the flag really changed, which lets Salvage add the result to its count
// as 0 or 1.
bool setFlag(pugi::xml_node row, const pugi::xml_node& from, const char* attribute) {
    if (!XmlValue::Flag(from, attribute) || XmlValue::Flag(row, attribute))
        return false;
    pugi::xml_attribute a = row.attribute(attribute);
    if (!a)
        a = row.append_attribute(attribute);
    a.set_value("1");
    return true;
}

} // namespace

bool LevelTableShape::AppliesTo(const std::string& tableName) {
    return tableName == "LevelLock";
}

std::string LevelTableShape::Check(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    // A document without a root element gives a null node whose name is "", so it is refused here
    // too.
    if (std::strcmp(root.name(), "Infos") != 0)
        return std::string("the root element is <") + root.name() + ">, not <Infos>";
    int index = 0;
    for (pugi::xml_node row = root.child("Info"); row; row = row.next_sibling("Info"), ++index) {
        std::string where = "row " + std::to_string(index) + ": ";
        if (!integer(row, "id"))
            return where + "\"id\" is not an integer: \"" + row.attribute("id").value() + "\"";
        // A flag may hold anything (only "1" is true); a score must be a number, as the grade store
        // compares it, though one other than "0" to "4" is no grade (LevelData::StoredGrade).
        for (const char* flag : {"unLock", "tween"})
            if (!row.attribute(flag))
                return where + "no \"" + flag + "\"";
        if (!integer(row, "score"))
            return where + "\"score\" is not an integer: \"" + row.attribute("score").value() + "\"";
    }
    if (index == 0)
        return "no <Info> rows";
    return "";
}

// Returns the number of values changed, not of rows: one row that gains a flag and a better grade
// adds 2. Rows whose id the rebuilt table lacks are dropped.
int LevelTableShape::Salvage(const pugi::xml_document& damaged, pugi::xml_document& rebuilt) {
    int kept = 0;
    // Rows are looked for anywhere: a copy with the wrong root still holds its rows.
    for (const pugi::xpath_node& found : damaged.select_nodes("//Info")) {
        pugi::xml_node from = found.node();
        std::optional<int> id = integer(from, "id");
        if (!id)
            continue;
        for (pugi::xml_node row = rebuilt.document_element().child("Info"); row;
             row = row.next_sibling("Info")) {
            if (integer(row, "id") != id)
                continue;
            kept += setFlag(row, from, "unLock");
            kept += setFlag(row, from, "tween");
            std::optional<int> old = grade(from);
            std::optional<int> now = integer(row, "score");
            // Lower is better: a stored 1 replaces a 3, while a 3 leaves a 1 alone. A rebuilt
            // score that is no integer gives way to any valid grade.
            if (old && (!now || *old < *now)) {
                pugi::xml_attribute a = row.attribute("score");
                if (!a)
                    a = row.append_attribute("score");
                a.set_value(*old);
                ++kept;
            }
        }
    }
    return kept;
}

} // namespace game
