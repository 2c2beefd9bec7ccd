#pragma once
// Which fighter collider a skill effect reacts to, by the tag that collider carries.

#include <array>
#include <string>

#include "engine/scene/FieldCodec.h"
#include "game/data/Tags.h"

namespace game {

enum class ObseverObject { Hero = 0, Boss = 1, HeroLeg = 2, BossLeg = 3 };

constexpr auto enumNames(ObseverObject) {
    using O = ObseverObject;
    return std::array{engine::EnumName<O>{"Hero", O::Hero}, engine::EnumName<O>{"Boss", O::Boss},
                      engine::EnumName<O>{"HeroLeg", O::HeroLeg}, engine::EnumName<O>{"BossLeg", O::BossLeg}};
}

// The tag an effect watching `o` hits; empty for a value outside the list.
inline const std::string& tagOf(ObseverObject o) {
    static const std::string none;
    switch (o) {
    case ObseverObject::Hero:
        return Tags::Hero;
    case ObseverObject::Boss:
        return Tags::Boss;
    case ObseverObject::HeroLeg:
        return Tags::HeroLeg;
    case ObseverObject::BossLeg:
        return Tags::BossLeg;
    }
    return none;
}

} // namespace game
