#pragma once
// What a card of the stage list stands for: a level, or the more-games entry.

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class StageType { Stage = 0, MoreButton = 1 };

constexpr auto enumNames(StageType) {
    return std::array{engine::EnumName<StageType>{"Stage", StageType::Stage},
                      engine::EnumName<StageType>{"MoreButton", StageType::MoreButton}};
}

} // namespace game
