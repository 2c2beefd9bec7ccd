#pragma once
// Keeps an audio source in line with the player's switches: every frame the source is muted while its
// switch (sound effects, or music for a source of type Music) is off, so turning sound off in the
// pause menu silences it at once and turning it on lets a sound that is still running be heard again.
// It never starts, stops or schedules playback itself. This is the one place a switch becomes a mute:
// every source of every screen carries one, a looping source (music, an arena's ambience) as Music,
// every other as Sound.
//
//   { "type": "AudioSource", "clip": "Music/select", "loop": true, "playOnAwake": true },
//   { "type": "PlayEffectSound", "audioType": "Music" }

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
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

    // Whether the player's switch for this type of source is on.
    static bool switchOn(AudioType type);
    // Mutes or unmutes the source for its switch now: a switch's own button calls it, so the change
    // is heard in the frame of the click.
    void follow();

    static void reflect(engine::TypeBuilder<PlayEffectSound>& t) {
        // "type" names the component in data, so the switch is "audioType".
        t.field("audioType", &PlayEffectSound::type);
    }
};

} // namespace game
