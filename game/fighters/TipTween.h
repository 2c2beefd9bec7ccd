#pragma once
// How a floating tip leaves the point it was drawn at: up, right or left by 350 pixels. `ToJump`
// has no animation (nothing in the fight uses it).

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class TipTween { ToUp = 0, ToRight = 1, ToLeft = 2, ToJump = 3 };

constexpr auto enumNames(TipTween) {
    return std::array{engine::EnumName<TipTween>{"ToUp", TipTween::ToUp},
                      engine::EnumName<TipTween>{"ToRight", TipTween::ToRight},
                      engine::EnumName<TipTween>{"ToLeft", TipTween::ToLeft},
                      engine::EnumName<TipTween>{"ToJump", TipTween::ToJump}};
}

} // namespace game
