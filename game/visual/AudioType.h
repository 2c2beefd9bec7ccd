#pragma once
// Which of the player's switches governs an audio source: the music switch or the sound-effect one.

#include <array>

#include "engine/core/Reflection.h"

namespace game {

enum class AudioType { Music = 0, Sound = 1 };

constexpr auto enumNames(AudioType) {
    return std::array{engine::EnumName<AudioType>{"Music", AudioType::Music},
                      engine::EnumName<AudioType>{"Sound", AudioType::Sound}};
}

} // namespace game
