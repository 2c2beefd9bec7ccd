#pragma once
// A boss's voice: which of the "man" and "woman" voice folders its hurt and fall cries come from.

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class BossSex { Man = 0, Woman = 1 };

constexpr auto enumNames(BossSex) {
    return std::array{engine::EnumName<BossSex>{"Man", BossSex::Man},
                      engine::EnumName<BossSex>{"Woman", BossSex::Woman}};
}

} // namespace game
