#pragma once
// A boss's mood. It only ever moves away from Normal: hits push it to Angly, then to RunAway, and a
// boss healed on a supply becomes Angly again at its next hit in the angry band.

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class BossState { Normal = 0, Angly = 1, RunAway = 2 };

constexpr auto enumNames(BossState) {
    return std::array{engine::EnumName<BossState>{"Normal", BossState::Normal},
                      engine::EnumName<BossState>{"Angly", BossState::Angly},
                      engine::EnumName<BossState>{"RunAway", BossState::RunAway}};
}

} // namespace game
