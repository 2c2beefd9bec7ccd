#pragma once
// Which way a fighter faces. The value is used as a sign: the root's horizontal scale and every
// "forward" velocity are multiplied by it.

#include <array>

#include "engine/scene/FieldCodec.h"

namespace game {

enum class ActorDriction { Right = 1, Left = -1 };

constexpr auto enumNames(ActorDriction) {
    return std::array{engine::EnumName<ActorDriction>{"Right", ActorDriction::Right},
                      engine::EnumName<ActorDriction>{"Left", ActorDriction::Left}};
}

inline float sign(ActorDriction d) {
    return static_cast<float>(static_cast<int>(d));
}

} // namespace game
