#pragma once
// Which of the player's volumes a source follows: effects (the default) or music. The audio system
// multiplies every sound's volume by its group's volume (AudioSystem::setGroupVolume).

#include <array>

#include "engine/scene/FieldCodec.h"

namespace engine {

enum class AudioGroup { Effects, Music };

constexpr auto enumNames(AudioGroup) {
    using N = EnumName<AudioGroup>;
    return std::array{N{"Effects", AudioGroup::Effects}, N{"Music", AudioGroup::Music}};
}

} // namespace engine
