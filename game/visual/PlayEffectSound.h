#pragma once
// Keeps the audio source of an effect or a piece of scenery in line with the player's switches: every
// frame the source is muted while its switch (sound effects, or music for a source of type Music) is
// off, so turning sound off in the pause menu silences it at once and turning it on lets a sound that
// is still running be heard again. It never starts, stops or schedules playback itself.
//
//   { "type": "AudioSource", "clip": "Sound/ambient/wind", "loop": true, "playOnAwake": true },
//   { "type": "PlayEffectSound", "audioType": "Sound" }

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/visual/AudioType.h"

namespace game {

class PlayEffectSound : public engine::Component {
public:
    engine::Handle<engine::AudioSource> audioSource;
    AudioType type = AudioType::Sound;

    void awake() override;
    // Also on enable, so a source that starts playing as its object shows (a result panel's sound)
    // is silent from its first moment while its switch is off.
    void onEnable() override { follow(); }
    void update() override { follow(); }

    static void reflect(engine::TypeBuilder<PlayEffectSound>& t) {
        // "type" names the component in data, so the switch is "audioType".
        t.field("audioType", &PlayEffectSound::type);
    }

private:
    void follow();
};

} // namespace game
