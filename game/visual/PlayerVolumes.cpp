#include "game/visual/PlayerVolumes.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/data/PlayerSettings.h"

namespace game {

void PlayerVolumes::apply() {
    auto& audio = engine::AudioSystem::of(world_);
    constexpr float kPercent = 1.0f / PlayerSettings::kMaxVolume;
    // Unchanged volumes cost nothing: the audio system ignores a volume it already has.
    audio.setGroupVolume(engine::AudioGroup::Music,
                         static_cast<float>(PlayerSettings::MusicVolume()) * kPercent);
    audio.setGroupVolume(engine::AudioGroup::Effects,
                         static_cast<float>(PlayerSettings::EffectsVolume()) * kPercent);
}

} // namespace game
