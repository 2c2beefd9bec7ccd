#pragma once
// How a skill effect moves: Move flies straight along its own x axis; Static and Rotate stay where
// they are (a Rotate effect's turning comes from its animation, not from the effect).

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class EffectType { Move = 0, Static = 1, Rotate = 2 };

constexpr auto enumNames(EffectType) {
    using E = EffectType;
    return std::array{engine::EnumName<E>{"Move", E::Move}, engine::EnumName<E>{"Static", E::Static},
                      engine::EnumName<E>{"Rotate", E::Rotate}};
}

} // namespace game
