/*
 * Turns the rows of the level table into records. FromRow reads one row by itself and leaves `won`
 * false; LoadAll then derives it, first from the row's own grade and then from the following row.
 */
#include "game/data/LevelData.h"

#include <string_view>

#include "game/data/XmlManager.h"
#include "game/data/XmlValue.h"

namespace game {

LevelData LevelData::FromRow(const pugi::xml_node& row) {
    LevelData data;
    data.id = XmlValue::Int(row, "id");
    data.unLock = XmlValue::Flag(row, "unLock");
    data.Tweened = XmlValue::Flag(row, "tween");
    data.screResult = StoredGrade(row).value_or(ScoreResult::D);
    return data;
}

std::optional<ScoreResult> LevelData::StoredGrade(const pugi::xml_node& row) {
    std::string_view score = XmlValue::Text(row, "score");
    if (score.size() == 1 && score[0] >= '0' && score[0] <= '4')
        return static_cast<ScoreResult>(score[0] - '0');
    return std::nullopt;
}

std::vector<LevelData> LevelData::LoadAll(engine::World& world) {
    std::vector<LevelData> levels;
    for (const pugi::xml_node& row : XmlManager::GetXml(world, "LevelLock", "/Infos/Info")) {
        levels.push_back(FromRow(row));
        levels.back().won = StoredGrade(row).value_or(ScoreResult::D) != ScoreResult::D;
    }
    // Level 1 graded D counts as won if level 2 is unlocked. Writing i + 1 < size() keeps an empty
    // table from underflowing.
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i + 1].unLock)
            levels[i].won = true;
    return levels;
}

} // namespace game
